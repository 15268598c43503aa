#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "core/batch_plan.hpp"
#include "core/progress.hpp"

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

/// The result for data that allow one table only.
constexpr ChainEstimate untestable{.p_value = 1.0, .standard_deviation = 0.0, .steps = 0};

/// Whether a test can run with that many steps or permutations. When not, the results and the log say so.
bool check_length(std::string_view settings_key, int length, std::ostream& out);

/// The mean of the batches' P-values and its standard deviation, which is 0 for one batch.
ChainEstimate mean_of_batches(std::span<const std::int64_t> hits, std::int64_t batch_size);

/// Calls `run_batch`, which returns how many of its steps were no more probable than the observed data, for
/// each batch, and reports the progress. The standard deviation is that of the batches before the last one,
/// around the P-value of all; it is 1 when there are fewer than three. From the third batch on, a standard
/// deviation below `precision` ends the test.
ChainEstimate estimate_in_batches(const BatchPlan& plan, double precision,
                                  const std::function<std::int64_t()>& run_batch);

/// Independent batches of a chain, each after a dememorisation of its own.
template <class Chain>
ChainEstimate run_restarted(Chain& chain, const BatchPlan& plan, int dememorisation, double precision) {
    return estimate_in_batches(plan, precision, [&] {
        chain.restart();
        chain.run(dememorisation);
        return chain.run(plan.batch_size);
    });
}

/// One chain cut into batches of consecutive steps. Neighbouring steps are alike, so a batch must hold a
/// stretch of the chain for the batches to vary as much as independent estimates would: then their spread
/// tells the error of P.
template <class Chain>
ChainEstimate run_single_chain(Chain& chain, int length, int dememorisation) {
    const BatchPlan plan = square_root_batches(length);
    chain.run(dememorisation);
    std::vector<std::int64_t> hits(plan.batches);
    for (std::int64_t& batch : hits) {
        batch = chain.run(plan.batch_size);
        progress.advance(work_per_chain_step * static_cast<double>(plan.batch_size));
    }
    return mean_of_batches(hits, plan.batch_size);
}

}  // namespace korv
