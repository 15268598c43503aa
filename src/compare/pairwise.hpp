#pragma once

#include <optional>
#include <span>
#include <vector>

#include "compare/pair_permutations.hpp"
#include "core/matrices.hpp"

namespace korv {

struct PairwiseOptions {
    PermutedUnit unit = PermutedUnit::gene_copy;
    /// No test is made when the plan has no permutations.
    BatchPlan plan{};
    bool divergence = false;
};

/// The comparison of two samples. The one that comes first is X, and `k` is its relative size.
struct PairResult {
    PairStatistics statistics;
    Divergence divergence;
    PairTest test;
};

struct PairwiseResult {
    /// PiX of each sample.
    std::vector<double> mean_differences;
    /// For each sample, its comparisons with the samples before it.
    std::vector<std::vector<PairResult>> pairs;

    /// Of two different samples, in either order.
    const PairResult& pair(int i, int j) const { return pairs[std::max(i, j)][std::min(i, j)]; }

    TriMat fst_matrix() const;
};

/// Compares every pair of samples; fails when one of a pair has no gene copies.
std::optional<PairwiseResult> compare_pairs(std::span<const GeneCopies> samples,
                                            const DistanceView& distances, const PairwiseOptions& options);

/// The squared difference of two samples' mean allele sizes, averaged over the loci (Genetics 139:463, 1995).
/// A mean of 0 stands for a locus without data, which is left out.
double delta_mu_square(std::span<const double> first, std::span<const double> second);

}  // namespace korv
