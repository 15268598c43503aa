#pragma once

#include <array>

namespace korv {

/// An ancestral population of size `theta0` split, a time `tau` ago, into two of sizes `k` and 1 - `k` times
/// its own (Proc. R. Soc. Lond. B 267:81, 2000).
struct Divergence {
    double theta0 = 0.0;
    double k = 0.0;
    double tau = 0.0;
    /// Without convergence the three values are where the last attempt ended.
    bool converged = false;
};

using my_float = long double;

/// Finds the divergence that explains the mean pairwise differences within and between two samples.
///
/// The Jacobian is known, so every step is a full Newton step with a backtracking line search. Only `theta0`
/// is constrained: a negative `tau` and a `k` outside (0, 1) are accepted as solutions.
class TBroyden {
public:
    TBroyden(double pi_x, double pi_y, double pi_xy);

    /// The first attempt starts from moment estimates, the others from random multiples of them.
    Divergence solve(int max_attempts) const;

private:
    /// The unknowns (theta0, k, tau), or the values of the three equations.
    using Vector = std::array<my_float, 3>;
    struct Point {
        Vector x;
        Vector residuals;
        my_float half_sum_squares;
    };

    Point divergence_equations(const Vector& x) const;
    bool iterate(Point& point) const;
    bool line_search(Point& point, Vector step, my_float max_step) const;

    /// The largest of the three means; the equations are solved in this unit.
    my_float scale_;
    Vector targets_;
};

}  // namespace korv
