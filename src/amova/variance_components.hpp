#pragma once

#include <cstdint>

#include "amova/design.hpp"

namespace korv {

/// The gene copies cut into blocks: all in one, or by group, by population, by individual or each by itself.
struct Partition {
    double blocks = 0.0;
    /// The sum of squared deviations within the blocks: each block's pair sum divided by its size.
    double ssd = 0.0;
    /// The sum over the groups of (size² / size of the block that holds the group). Unused below groups.
    double group_weight = 0.0;
    /// The same sum over the populations. Unused below populations.
    double population_weight = 0.0;
};

/// The nested partitions of a design. A level is the step from the partition above it to its own.
struct Hierarchy {
    Partition whole;
    /// The groups, the populations, the individuals and the single copies.
    PerLevel<Partition> partitions{};
};

/// The table of one AMOVA.
struct amova_results {
    PerLevel<std::int64_t> df{};
    PerLevel<double> ssd{};
    /// Estimates, which can be negative.
    PerLevel<double> variance{};

    double index(FixationIndex which) const { return fixation_index(which, variance); }

    double percentage(Level level) const {
        return variance.total() == 0.0 ? 0.0 : variance[level] / variance.total() * 100.0;
    }
};

/// Equates the mean squares of an unbalanced nested design with their expectations and solves from the bottom
/// up (Genetics 131:479, 1992). Every level must have a degree of freedom.
amova_results solve_components(std::span<const Level> levels, const Hierarchy& hierarchy);

}  // namespace korv
