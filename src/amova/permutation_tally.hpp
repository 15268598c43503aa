#pragma once

#include <cstdint>
#include <vector>

#include "core/batch_plan.hpp"

namespace korv {

enum class Tail { upper, lower };

constexpr bool lies_beyond(double value, double observed, Tail tail) {
    return tail == Tail::upper ? value > observed : value < observed;
}

/// The outcome of a permutation test. P-values are plain fractions: the observed arrangement is not counted,
/// so they can be 0.
struct TestCounts {
    std::int64_t permutations = 0;
    std::int64_t beyond = 0;
    std::int64_t equal = 0;

    double fraction(std::int64_t part) const {
        return static_cast<double>(part) / static_cast<double>(permutations);
    }
    double fraction_beyond() const { return fraction(beyond); }
    double fraction_equal() const { return fraction(equal); }
    double p_value() const { return fraction(beyond + equal); }
};

/// Compares permuted values with the observed one, batch by batch.
class PermutationTally : public TestCounts {
public:
    PermutationTally(double observed, Tail tail, const BatchPlan& plan, double tolerance = tie_tolerance);

    void add(double value);

    /// Of the P-value, once all permutations of the plan are in.
    double standard_deviation() const { return deviation_of_batches(batch_hits_, batch_size_); }

private:
    double observed_;
    double tolerance_;
    Tail tail_;
    std::int64_t batch_size_;
    std::vector<std::int64_t> batch_hits_;
};

}  // namespace korv
