#pragma once

#include "core/estimate.hpp"

namespace korv {

/// The standard deviations cover both the sampling and the stochastic process. They are not proportional:
/// that of pi comes from an unbiased estimate of the variance (Mechanisms of Molecular Evolution, p. 37,
/// 1993), the other from the variance at the estimate.
struct MolecularDiversity {
    Estimate pairwise_diff;  ///< pi, the mean number of differences between two gene copies
    Estimate per_locus;      ///< pi over the number of usable loci
};

/// From the distances summed over all pairs of `n` gene copies. All is 0 without a pair or without a locus.
MolecularDiversity compute_molecular_diversity(double pair_sum, double n, int usable_loci);

}  // namespace korv
