#include "core/batch_plan.hpp"

#include <cmath>
#include <numeric>

namespace korv {

BatchPlan square_root_batches(int asked) {
    if (asked <= 0) return {};
    const auto batches = static_cast<std::int64_t>(std::sqrt(asked));
    return {batches, asked / batches + 1};
}

double deviation_of_batches(std::span<const std::int64_t> hits, std::int64_t batch_size) {
    if (hits.size() < 2) return 0.0;
    const auto batches = static_cast<double>(hits.size());
    const double mean = std::accumulate(hits.begin(), hits.end(), 0.0) / batches;
    double squares = 0.0;
    for (const std::int64_t batch : hits) squares += (batch - mean) * (batch - mean);
    return std::sqrt(squares / (batches * (batches - 1))) / batch_size;
}

}  // namespace korv
