#pragma once

#include <optional>
#include <span>
#include <vector>

#include "amova/project_data.hpp"

namespace korv {

struct LocusStatistics {
    double FST = 0.0;
    double FSC = 0.0;
    double FCT = 0.0;
    double mean_within_pop_diversity = 0.0;

    /// The heterozygosity between populations.
    double heterozygosity() const { return FST == 1.0 ? 1.0 : mean_within_pop_diversity / (1.0 - FST); }
};

/// One entry for each locus of the project; none where a population has no data. Nothing is printed or
/// logged, and the project's settings end as they were.
std::vector<std::optional<LocusStatistics>> observed_statistics(Project& project);

/// Analyses simulated loci as `observed_statistics` does the real ones.
class SimulatedStatistics {
public:
    /// `demes` are the simulated samples in the order of their gene copies; they include the structure's.
    SimulatedStatistics(Project& project, std::span<const Population* const> demes);

    std::optional<LocusStatistics> analyse(std::span<const int> states);

private:
    DistanceView distances(int num_states);

    Project& project_;
    const AmovaDesign* design_;
    AmovaLayout layout_;
    std::vector<int> first_copies_;  // by population of the layout
    TriMat size_distances_{0};
};

}  // namespace korv
