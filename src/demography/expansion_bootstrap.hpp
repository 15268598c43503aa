#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "demography/expansion_search.hpp"
#include "demography/mismatch.hpp"

namespace korv {

/// The part of a mismatch distribution that the models are fitted to.
struct ObservedMismatch {
    /// From 0 differences to the last class that holds a pair.
    std::vector<double> frequencies;
    double num_pairs = 0.0;
    double mean = 0.0;
    double raggedness = 0.0;
};

/// Pairs above the last class that the moment estimates expect are left out as outliers. Nothing when no pair
/// remains.
std::optional<ObservedMismatch> load_observed_distribution(const MismatchDistribution& mismatch);

/// The values that one quantity took in the replicates. All readers need at least one value, and `sort`
/// before them.
class ReplicateValues {
public:
    void add(double value) { values_.push_back(value); }
    void sort();

    double mean() const;
    /// The bounds of the percentile interval that leaves out `percent` of the values.
    double lower_bound(int percent) const { return values_[num_in_tail(percent)]; }
    double upper_bound(int percent) const { return values_[values_.size() - 1 - num_in_tail(percent)]; }
    /// The 2.5, 5, 95 and 97.5 % points of the summary tables. They can lie one rank below the interval
    /// bounds.
    std::array<double, 4> percentiles() const;

private:
    std::size_t num_in_tail(int percent) const { return values_.size() * percent / 200; }

    std::vector<double> values_;
};

struct ExpansionBootstrap {
    int num_replicates = 0;
    /// The shares of replicates whose statistic reaches the observed one.
    double ssd_p_value = 0.0;
    double raggedness_p_value = 0.0;

    ReplicateValues tau, theta0, theta1, M;
    ReplicateValues mean_pairwise_diff;
    ReplicateValues polymorphic_sites;
    /// The frequencies of the observed classes and of the next one, as far as a replicate can reach.
    std::vector<ReplicateValues> classes;

    /// The frequency of any class; a single 0 for one beyond `classes`.
    const ReplicateValues& class_frequency(std::size_t differences) const;
};

enum class Expansion { sudden, spatial };

/// A bootstrap is abandoned after this many attempts in a row whose refit did not converge.
constexpr int max_failed_attempts = 1000;

/// The parametric bootstrap (Genetics 152:1079, 1999): simulates samples under the fitted model and
/// fits it again to each; the spatial model is the one of constant deme size. An attempt whose refit does not
/// converge is replaced. `on_attempt` sees every refit.
///
/// The simulated sequences have 400 sites whatever the data, so high numbers of differences come out too low.
std::optional<ExpansionBootstrap> make_bootstrap(
    Expansion model, const ObservedMismatch& observed, const LeastSquaresFit& fit, int sample_size,
    int num_replicates, const std::function<void(const LeastSquaresFit&)>& on_attempt);

}  // namespace korv
