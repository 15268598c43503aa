#pragma once

#include <cstdint>
#include <functional>

namespace korv {

/// A state counts as no more probable than the observed one up to this logarithm of their ratio, so that
/// rounding along the chain cannot lose the ties.
constexpr double log_ratio_tolerance = 1e-6;

/// The P-value of an exact test, as a Markov chain estimates it.
struct ChainEstimate {
    double p_value;
    double standard_deviation;
    /// Without the dememorisation steps.
    std::int64_t steps;
};

/// Independent batches, each of which starts anew from the observed data.
struct BatchPlan {
    std::int64_t batches;
    std::int64_t batch_size;
    /// From the third batch on, a standard deviation below this ends the test.
    double precision;
};

/// Calls `run_batch`, which returns how many of its steps were no more probable than the observed data, for
/// each batch, and reports the progress. The standard deviation is that of the batches before the last one,
/// around the P-value of all; it is 1 when there are fewer than three.
ChainEstimate estimate_in_batches(const BatchPlan& plan, const std::function<std::int64_t()>& run_batch);

}  // namespace korv
