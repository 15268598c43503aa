#include "equilibrium/chain_batches.hpp"

#include <algorithm>
#include <cmath>

#include "core/progress.hpp"

namespace korv {

ChainEstimate estimate_in_batches(const BatchPlan& plan, const std::function<std::int64_t()>& run_batch) {
    const auto batch_size = static_cast<double>(plan.batch_size);
    ChainEstimate estimate{.p_value = 0.0, .standard_deviation = 1.0, .steps = 0};
    // Sums of whole numbers, so that equal batches give a deviation of exactly 0.
    double earlier_hits = 0.0;
    double earlier_squares = 0.0;
    for (std::int64_t batch = 0; batch < plan.batches; ++batch) {
        const auto hits = static_cast<double>(run_batch());
        progress.advance(0.001 * batch_size);

        const auto earlier = static_cast<double>(batch);
        const double mean = (earlier_hits + hits) / (earlier + 1);
        estimate.p_value = mean / batch_size;
        estimate.steps += plan.batch_size;
        if (batch >= 2) {
            const double deviations =
                std::max(0.0, earlier_squares - mean * (2 * earlier_hits - earlier * mean));
            estimate.standard_deviation = std::sqrt(deviations / (earlier * (earlier - 1))) / batch_size;
            if (estimate.standard_deviation < plan.precision) break;
        }
        earlier_hits += hits;
        earlier_squares += hits * hits;
    }
    return estimate;
}

}  // namespace korv
