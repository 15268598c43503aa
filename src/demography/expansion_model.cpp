#include "demography/expansion_model.hpp"

#include <algorithm>
#include <cmath>

#include "core/special_functions.hpp"

namespace korv {
namespace {

/// exp(-x) is taken as 0 from here on, well before the slow subnormal numbers begin.
constexpr double negligible_exponent = 300.0;

}  // namespace

void fill_poisson_terms(double mean, std::span<double> terms) {
    // The largest term comes from logarithms and the others from it, so none overflows or vanishes too early.
    const int last = static_cast<int>(terms.size()) - 1;
    const int mode = static_cast<int>(std::min<double>(mean, last));
    terms[mode] = std::exp(mode > 0 ? mode * std::log(mean) - mean - factln(mode) : -mean);
    for (int k = mode; k > 0; --k) terms[k - 1] = terms[k] * (k / mean);
    for (int k = mode + 1; k <= last; ++k) terms[k] = terms[k - 1] * (mean / k);
}

std::span<double> ExpansionModel::expected_frequencies(const ExpansionParameters& parameters) {
    const auto [theta0, theta1, tau, M] = parameters;
    if (tau != poisson_mean_) {
        fill_poisson_terms(tau, poisson_);
        poisson_mean_ = tau;
    }

    // Two lineages either meet in their deme after the expansion, or both reach it: those that stayed in the
    // deme without meeting, and those that were parted by migration.
    const double exponent = (M + 1.0) * tau / theta1;
    // Without growth and migration the terms in tau cancel; their rounding errors would lead a search astray.
    const bool stationary = M == 0.0 && theta0 == theta1;
    const double stayed = stationary || exponent >= negligible_exponent ? 0.0 : std::exp(-exponent);
    const double recent_weight = 1.0 / (theta1 + M + 1.0);
    const double recent_ratio = theta1 * recent_weight;
    const double ancient_weight = (stayed + M) / ((M + 1.0) * (theta0 + 1.0));
    const double ancient_ratio = theta0 / (theta0 + 1.0);

    // Both parts convolve a geometric series with the Poisson terms, which one recurrence does for all
    // classes.
    double recent = 1.0;
    double ancient = 0.0;
    for (std::size_t k = 0; k < frequencies_.size(); ++k) {
        recent -= stayed * poisson_[k];
        ancient += poisson_[k];
        frequencies_[k] = recent_weight * recent + ancient_weight * ancient;
        recent *= recent_ratio;
        ancient *= ancient_ratio;
    }
    return frequencies_;
}

}  // namespace korv
