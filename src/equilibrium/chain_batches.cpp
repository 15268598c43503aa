#include "equilibrium/chain_batches.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>

#include "core/errors.hpp"

namespace korv {

bool check_length(std::string_view settings_key, int length, std::ostream& out) {
    if (length >= 1) return true;
    for (std::ostream* stream : {&out, &current_message_stream()}) {
        *stream << "\nNo exact test is done: " << settings_key << " must be at least 1\n";
    }
    return false;
}

BatchPlan square_root_batches(int length, double precision) {
    const auto batches = static_cast<std::int64_t>(std::sqrt(length));
    return {batches, length / batches + 1, precision};
}

ChainEstimate mean_of_batches(std::span<const std::int64_t> hits, std::int64_t batch_size) {
    const auto batches = static_cast<double>(hits.size());
    const double mean = std::accumulate(hits.begin(), hits.end(), 0.0) / batches;
    double deviations = 0.0;
    for (const std::int64_t batch : hits) deviations += (batch - mean) * (batch - mean);
    const double deviation = batches > 1 ? std::sqrt(deviations / (batches * (batches - 1))) : 0.0;
    return {mean / batch_size, deviation / batch_size, std::ssize(hits) * batch_size};
}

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
