#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace korv {

constexpr std::array quantile_levels{0.01, 0.05, 0.10, 0.50, 0.90, 0.95, 0.99};
/// Stands for a P-value or a quantile that the simulations cannot give.
constexpr double beyond_simulations = 2.0;

/// The distribution of an F-statistic given the heterozygosity, estimated from simulated loci with a product
/// of Epanechnikov kernels.
class NullDistribution {
public:
    struct Point {
        double heterozygosity;
        double index;
    };

    /// At least one point.
    explicit NullDistribution(std::vector<Point> points);

    double lowest_heterozygosity() const { return points_.front().heterozygosity; }
    double highest_heterozygosity() const { return points_.back().heterozygosity; }

    /// The smaller tail, not doubled; none when no simulation is near that heterozygosity.
    std::optional<double> calc_pvalue_from_sims(double index, double heterozygosity) const;

    /// Midpoints of a grid on [0, 1], so negative indices are ignored; a cell gives at most one quantile.
    /// All are 0 when no simulation is near.
    std::array<double, quantile_levels.size()> calc_null_quantiles(double heterozygosity) const;

private:
    std::span<const Point> near(double heterozygosity) const;

    std::vector<Point> points_;  // by heterozygosity
};

}  // namespace korv
