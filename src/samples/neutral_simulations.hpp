#pragma once

#include <optional>

#include "demography/mutations.hpp"
#include "samples/distance_model.hpp"
#include "stats/fu.hpp"

namespace korv {

/// Shares of the simulated values, ties included. There are none without replicates, or when a simulation
/// failed.
struct LowerTails {
    std::optional<double> p_value;       ///< at or below the observed value
    std::optional<double> not_positive;  ///< at or below 0
};

struct NeutralSamples {
    int gene_copies;
    MutationProcess process;
    int replicates;
};

/// A monomorphic replicate counts with D = 0.
LowerTails simulate_tajima_D(const NeutralSamples& samples, double observed);

/// Each replicate has its own number of haplotypes and its own pi, under `model` and unit weights. One whose
/// Fs does not exist counts as infinite, after a warning when `report` is set.
LowerTails simulate_fu_fs(const NeutralSamples& samples, const FuStatistic& fu, DistanceModel model,
                          bool report, double observed);

}  // namespace korv
