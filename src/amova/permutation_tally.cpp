#include "amova/permutation_tally.hpp"

#include <cmath>

namespace korv {

PermutationPlan::PermutationPlan(int asked) {
    if (asked <= 0) return;
    batches = static_cast<std::int64_t>(std::sqrt(asked));
    per_batch = asked / batches + 1;
}

PermutationTally::PermutationTally(double observed, Tail tail, const PermutationPlan& plan, double tolerance)
    : observed_(observed), tolerance_(tolerance), tail_(tail), batch_hits_(plan.batches) {}

void PermutationTally::add(double value) {
    const bool tie = std::abs(value - observed_) < tolerance_;
    const bool extreme = !tie && lies_beyond(value, observed_, tail_);
    equal += tie;
    beyond += extreme;
    batch_hits_[permutations++ % std::ssize(batch_hits_)] += tie || extreme;
}

double PermutationTally::standard_deviation() const {
    const auto batches = static_cast<double>(batch_hits_.size());
    if (batches < 2) return 0.0;
    double squares = 0.0;
    for (const int hits : batch_hits_) squares += std::pow(batches * fraction(hits) - p_value(), 2);
    return std::sqrt(squares / (batches * (batches - 1)));
}

}  // namespace korv
