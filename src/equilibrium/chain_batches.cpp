#include "equilibrium/chain_batches.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>
#include <string>

#include "core/errors.hpp"

namespace korv {

bool check_length(std::string_view settings_key, int length, std::ostream& out) {
    if (length >= 1) return true;
    notify(out, "\nNo exact test is done: " + std::string(settings_key) + " must be at least 1\n");
    return false;
}

ChainEstimate mean_of_batches(std::span<const std::int64_t> hits, std::int64_t batch_size) {
    const std::int64_t steps = std::ssize(hits) * batch_size;
    return {std::accumulate(hits.begin(), hits.end(), 0.0) / steps, deviation_of_batches(hits, batch_size),
            steps};
}

ChainEstimate estimate_in_batches(const BatchPlan& plan, double precision,
                                  const std::function<std::int64_t()>& run_batch) {
    const auto batch_size = static_cast<double>(plan.batch_size);
    ChainEstimate estimate{.p_value = 0.0, .standard_deviation = 1.0, .steps = 0};
    // Sums of whole numbers, so that equal batches give a deviation of exactly 0.
    double earlier_hits = 0.0;
    double earlier_squares = 0.0;
    for (std::int64_t batch = 0; batch < plan.batches; ++batch) {
        const auto hits = static_cast<double>(run_batch());
        progress.advance(work_per_chain_step * batch_size);

        const auto earlier = static_cast<double>(batch);
        const double mean = (earlier_hits + hits) / (earlier + 1);
        estimate.p_value = mean / batch_size;
        estimate.steps += plan.batch_size;
        if (batch >= 2) {
            const double deviations =
                std::max(0.0, earlier_squares - mean * (2 * earlier_hits - earlier * mean));
            estimate.standard_deviation = std::sqrt(deviations / (earlier * (earlier - 1))) / batch_size;
            if (estimate.standard_deviation < precision) break;
        }
        earlier_hits += hits;
        earlier_squares += hits * hits;
    }
    return estimate;
}

}  // namespace korv
