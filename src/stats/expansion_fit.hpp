#pragma once

#include <array>
#include <optional>

namespace korv {

/// What the parametric bootstrap says of an expansion fit.
struct ExpansionTest {
    /// The 2.5, 5, 95 and 97.5 % points of an estimate over the replicates.
    using Percentiles = std::array<double, 4>;

    double ssd_p = 0.0;
    double raggedness_p = 0.0;
    Percentiles tau_percentiles{};
    Percentiles theta0_percentiles{};
    Percentiles theta1_percentiles{};
    Percentiles M_percentiles{};
};

/// An expansion model fitted to a sample's mismatch distribution. The sudden expansion has no `M`. Of the
/// spatial one the summary shows `theta0` as "Theta"; with constant deme size `theta1` equals it.
struct ExpansionFit {
    double tau = 0.0;
    double theta0 = 0.0;
    double theta1 = 0.0;
    double M = 0.0;
    double ssd = 0.0;
    double raggedness = 0.0;
    /// Absent without replicates, after an abandoned bootstrap, and for the spatial model with two deme
    /// sizes.
    std::optional<ExpansionTest> bootstrap;
};

}  // namespace korv
