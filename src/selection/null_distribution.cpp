#include "selection/null_distribution.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

namespace korv {
namespace {

constexpr double index_bandwidth = 0.025;
constexpr double heterozygosity_bandwidth = 0.04;
constexpr int num_cells = 200;

/// Without its constant factor, which cancels.
double kernel(double distance, double bandwidth) {
    const double u = distance / bandwidth;
    return std::max(1.0 - u * u, 0.0);
}

double kernel_integral(double u) {
    u = std::clamp(u, -1.0, 1.0);
    return 0.5 + 0.75 * u - 0.25 * u * u * u;
}

double midpoint(int cell) {
    return (cell + 0.5) / num_cells;
}

}  // namespace

NullDistribution::NullDistribution(std::vector<Point> points) : points_(std::move(points)) {
    std::ranges::sort(points_, {}, &Point::heterozygosity);
}

std::span<const NullDistribution::Point> NullDistribution::near(double heterozygosity) const {
    return {std::ranges::lower_bound(points_, heterozygosity - heterozygosity_bandwidth, {},
                                     &Point::heterozygosity),
            std::ranges::upper_bound(points_, heterozygosity + heterozygosity_bandwidth, {},
                                     &Point::heterozygosity)};
}

std::optional<double> NullDistribution::calc_pvalue_from_sims(double index, double heterozygosity) const {
    double lower = 0.0;
    double upper = 0.0;
    for (const Point& point : near(heterozygosity)) {
        const double weight = kernel(point.heterozygosity - heterozygosity, heterozygosity_bandwidth);
        const double below = kernel_integral((index - point.index) / index_bandwidth);
        lower += weight * below;
        upper += weight * (1.0 - below);
    }
    if (!(lower + upper > 0.0)) return std::nullopt;
    return std::max(std::min(lower, upper), 0.0) / (lower + upper);
}

std::array<double, quantile_levels.size()> NullDistribution::calc_null_quantiles(
    double heterozygosity) const {
    std::array<double, num_cells> density{};
    for (const Point& point : near(heterozygosity)) {
        const double weight = kernel(point.heterozygosity - heterozygosity, heterozygosity_bandwidth);
        for (int cell = 0; cell < num_cells; ++cell)
            density[cell] += weight * kernel(point.index - midpoint(cell), index_bandwidth);
    }
    const double total = std::accumulate(density.begin(), density.end(), 0.0);
    std::array<double, quantile_levels.size()> quantiles{};
    if (!(total > 0.0)) return quantiles;

    quantiles.fill(beyond_simulations);
    double share = 0.0;
    std::size_t level = 0;
    for (int cell = 0; cell < num_cells && level < quantiles.size(); ++cell) {
        share += density[cell] / total;
        if (share > quantile_levels[level]) quantiles[level++] = midpoint(cell);
    }
    return quantiles;
}

}  // namespace korv
