#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/matrices.hpp"
#include "project/haplotypes.hpp"

namespace korv {

/// How many pairs of gene copies lie 0, 1, 2... differences apart, and the moment fit (Evolution 49:608,
/// 1995).
struct MismatchDistribution {
    /// The largest distance, truncated.
    int max_pairwise_diff = 0;
    /// Observed and expected pairs, each for the classes 0 to 2 * `max_pairwise_diff`.
    std::vector<std::int64_t> counts;
    std::vector<double> expected;
    /// The largest class with an expected count above 1e-5; 0 unless both estimates are positive.
    int last_expected_class = 0;

    double mean = 0.0;
    double variance = 0.0;
    double theta0 = 0.0;
    double tau = 0.0;
    double raggedness = 0.0;

    /// Observed against expected counts. All three are 0 without a `last_expected_class`. With too few
    /// classes `df` is 0 or negative, and `p_value` -1.
    double chi2 = 0.0;
    int df = 0;
    double p_value = 0.0;

    /// The classes from 0 to the largest distance.
    std::span<const std::int64_t> observed() const { return std::span(counts).first(max_pairwise_diff + 1); }
};

/// No expansion is estimated from a distribution whose variance is at most this.
constexpr double least_mismatch_variance = 1e-7;

/// A distribution with more classes than this is refused.
constexpr double largest_mismatch_distance = 1e6;

/// The distribution of a sample, given the distances between the entries of its list. Fails, with an error in
/// the log, when the list is empty, its haplotypes have no definitions, the matrix does not fit the list, or
/// a distance is negative, not finite or above `largest_mismatch_distance`.
std::optional<MismatchDistribution> compute_mm_distr(const TPHaploList& haplotypes, const TriMat& distances);

/// The statistics of the pairs counted in classes 0 to the largest distance.
MismatchDistribution describe_mismatch(std::vector<std::int64_t> counts);

/// Harpending's raggedness index (Hum. Biol. 66:591, 1994); the class after the last is taken as empty.
/// Formed from whole counts, so that equal indices compare equal.
double raggedness(std::span<const std::int64_t> counts);

}  // namespace korv
