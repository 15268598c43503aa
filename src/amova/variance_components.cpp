#include "amova/variance_components.hpp"

namespace korv {
namespace {

/// The weight of a level's component in the expectation of the partition's raw sum of squares.
double weight(const Partition& partition, Level level) {
    switch (level) {
        case Level::among_groups: return partition.group_weight;
        case Level::among_populations: return partition.population_weight;
        case Level::among_individuals: return 2.0 * partition.blocks;
        case Level::within: break;
    }
    return partition.blocks;
}

}  // namespace

amova_results solve_components(std::span<const Level> levels, const Hierarchy& hierarchy) {
    amova_results results;
    for (std::size_t k = levels.size(); k-- > 0;) {
        const Level level = levels[k];
        const Partition& above = k > 0 ? hierarchy.partitions[levels[k - 1]] : hierarchy.whole;
        const Partition& own = hierarchy.partitions[level];
        const double df = own.blocks - above.blocks;
        const auto coefficient = [&](Level of) { return (weight(own, of) - weight(above, of)) / df; };

        results.df[level] = static_cast<std::int64_t>(df);
        results.ssd[level] = above.ssd - own.ssd;
        double unexplained = results.ssd[level] / df;
        for (std::size_t j = levels.size() - 1; j > k; --j) {
            unexplained -= coefficient(levels[j]) * results.variance[levels[j]];
        }
        results.variance[level] = unexplained / coefficient(level);
    }
    return results;
}

}  // namespace korv
