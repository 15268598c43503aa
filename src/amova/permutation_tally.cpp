#include "amova/permutation_tally.hpp"

#include <cmath>

namespace korv {

PermutationTally::PermutationTally(double observed, Tail tail, const BatchPlan& plan, double tolerance)
    : observed_(observed),
      tolerance_(tolerance),
      tail_(tail),
      batch_size_(plan.batch_size),
      batch_hits_(plan.batches) {}

void PermutationTally::add(double value) {
    const bool tie = std::abs(value - observed_) < tolerance_;
    const bool extreme = !tie && lies_beyond(value, observed_, tail_);
    equal += tie;
    beyond += extreme;
    batch_hits_[permutations++ % std::ssize(batch_hits_)] += tie || extreme;
}

}  // namespace korv
