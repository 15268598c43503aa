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
    const bool equal = std::abs(value - observed_) < tolerance_;
    const bool beyond = !equal && (tail_ == Tail::upper ? value > observed_ : value < observed_);
    equal_ += equal;
    beyond_ += beyond;
    batch_hits_[count_++ % std::ssize(batch_hits_)] += equal || beyond;
}

double PermutationTally::standard_deviation() const {
    const auto batches = static_cast<double>(batch_hits_.size());
    if (batches < 2) return 0.0;
    double squares = 0.0;
    for (const int hits : batch_hits_) squares += std::pow(batches * fraction(hits) - p_value(), 2);
    return std::sqrt(squares / (batches * (batches - 1)));
}

}  // namespace korv
