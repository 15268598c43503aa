#pragma once

#include <span>
#include <vector>

#include "demography/expansion_model.hpp"

namespace korv {

/// The iterations after which a search gives up.
constexpr int max_steps = 2000;

struct LeastSquaresFit {
    ExpansionParameters parameters;
    /// The sum of squared deviations between the model's and the observed frequencies.
    double ssd = 0.0;
    bool converged = false;
    /// For the log: the step size at which each search that gave up was left.
    std::vector<double> unfinished_steps;
};

// All three take the observed frequencies of 0, 1, 2... differences, and search one coordinate at a time for
// a local minimum of the SSD. Classes beyond those given do not count, whatever the model expects there.

/// The sudden expansion. `theta1` is capped at 99999, after the SSD has been taken.
LeastSquaresFit solve_least_squares_rh_model(std::span<const double> observed,
                                             const ExpansionParameters& start);

/// The spatial expansion with `theta0` = `theta1`: the best of three searches from random starts, converged
/// when any of them is. `M` is capped at 99999.
LeastSquaresFit fit_constant_size(std::span<const double> observed);

/// The spatial expansion with all four parameters: the best of ten random starts. They share their step
/// sizes, so once one search has converged the remaining starts are only evaluated.
LeastSquaresFit fit_two_sizes(std::span<const double> observed);

}  // namespace korv
