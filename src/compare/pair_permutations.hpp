#pragma once

#include <optional>

#include "amova/mixer.hpp"
#include "compare/divergence.hpp"
#include "compare/pair_statistics.hpp"
#include "core/batch_plan.hpp"

namespace korv {

/// The fractions of the permutations that gave a value at least as large as the observed one.
struct PairTest {
    /// It is the variance component that is compared. The observed arrangement is counted in the denominator
    /// alone, so this P-value can be 0 but never 1.
    double fst = 0.0;
    double fst_deviation = 0.0;
    double pi_xy = 0.0;
    double corrected_pi_xy = 0.0;
    /// Of the permutations whose divergence could be estimated; absent when there was none.
    std::optional<double> tau;
    std::optional<double> k;
    std::optional<double> theta0;
};

/// Deals the gene copies, or the individuals, of two samples out between them at random. `divergence` is the
/// estimate from the observed data, or null when none is to be tested.
PairTest test_pair(std::span<const GeneCopies, 2> samples, const DistanceView& distances, PermutedUnit unit,
                   const BatchPlan& plan, const PairStatistics& observed, const Divergence* divergence);

/// The divergence of a pair. There is no estimate when one of its three mean differences is 0.
Divergence estimate_divergence(const PairStatistics& pair, int max_attempts);

}  // namespace korv
