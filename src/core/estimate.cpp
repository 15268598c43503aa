#include "core/estimate.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korv {

Estimate mean_and_sd(std::span<const double> values) {
    if (values.empty()) return {};
    const auto count = static_cast<double>(values.size());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / count;
    if (values.size() == 1) return {mean, 0.0};
    // Two passes: the sum of squares less the squared sum loses every digit when the values are nearly equal.
    double squares = 0.0;
    for (const double value : values) squares += (value - mean) * (value - mean);
    return {mean, std::sqrt(squares / (count - 1.0))};
}

Estimate RunningMoments::compute_stats(double replicates) const {
    const double deviations = std::max(sum_of_squares - sum * sum / replicates, 0.0);
    return {sum / replicates, replicates < 2.0 ? 0.0 : std::sqrt(deviations / (replicates - 1.0))};
}

}  // namespace korv
