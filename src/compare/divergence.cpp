#include "compare/divergence.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "core/random.hpp"

namespace korv {
namespace {

using Vector = std::array<my_float, 3>;

constexpr int max_steps = 200;
constexpr my_float residual_tolerance = 1e-4L;
constexpr my_float step_tolerance = 1e-7L;
/// The share of the predicted decrease that a step must achieve.
constexpr my_float sufficient_decrease = 1e-4L;

/// What stands for an exponential that is out of range.
struct Clamp {
    my_float low;
    my_float high;
};
constexpr Clamp equation_clamp{1e-50L, 1e50L};
constexpr Clamp jacobian_clamp{FLT_MIN / 10.0L, FLT_MAX * 10.0L};

/// The chance that two lineages of a population of this size have not met since the split.
my_float survival(my_float tau, my_float size, Clamp clamp) {
    if (size == 0) return clamp.low;
    const my_float exponent = -tau / size;
    if (exponent < -300) return clamp.low;
    if (exponent > 300) return clamp.high;
    return std::exp(static_cast<double>(exponent));
}

my_float largest(const Vector& v) {
    return std::max({std::abs(v[0]), std::abs(v[1]), std::abs(v[2])});
}

my_float sum_of_squares(const Vector& v) {
    return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}

/// The largest component of a step, relative to the coordinate where that is above 1.
my_float relative_length(Vector step, const Vector& x) {
    for (int i = 0; i < 3; ++i) step[i] /= std::max(std::abs(x[i]), 1.0L);
    return largest(step);
}

/// The rows of the first two equations; that of the third is (1, 0, 1).
std::array<Vector, 2> divergence_jacobian(const Vector& x) {
    const auto [theta0, k, tau] = x;
    const my_float q = 1 - k;
    const my_float e1 = survival(tau, theta0 * k, jacobian_clamp);
    const my_float e2 = survival(tau, theta0 * q, jacobian_clamp);
    return {
        {{k + q * e1 + q * e1 * tau / (theta0 * k), theta0 * (1 - e1) + q * e1 * tau / (k * k), -q * e1 / k},
         {k * e2 + q + k * e2 * tau / (theta0 * q), theta0 * (e2 - 1) - k * e2 * tau / (q * q),
          -k * e2 / q}}};
}

/// Solves J step = -f, unless the Jacobian is singular or undefined. The third equation eliminates tau.
std::optional<Vector> newton_step(const Vector& x, const Vector& f) {
    const auto [first, second] = divergence_jacobian(x);
    const my_float a = first[0] - first[2], b = first[1], u = first[2] * f[2] - f[0];
    const my_float c = second[0] - second[2], d = second[1], v = second[2] * f[2] - f[1];
    const my_float determinant = a * d - b * c;
    const my_float theta0_step = (u * d - b * v) / determinant;
    const Vector step{theta0_step, (a * v - u * c) / determinant, -f[2] - theta0_step};
    if (!std::isfinite(sum_of_squares(step))) return std::nullopt;
    return step;
}

/// A point of a line search: the fraction of the step taken, and how far the function lies above its tangent.
struct Trial {
    my_float lambda;
    my_float excess;
};

/// The minimum of the cubic through the last two trials; not a number when it has none.
my_float cubic_minimum(Trial last, Trial before, my_float slope) {
    const my_float last_term = last.excess / (last.lambda * last.lambda);
    const my_float before_term = before.excess / (before.lambda * before.lambda);
    const my_float span = last.lambda - before.lambda;
    const my_float a = (last_term - before_term) / span;
    const my_float b = (last.lambda * before_term - before.lambda * last_term) / span;
    return a == 0 ? -slope / (2 * b) : (std::sqrt(b * b - 3 * a * slope) - b) / (3 * a);
}

}  // namespace

TBroyden::TBroyden(double pi_x, double pi_y, double pi_xy) : scale_(std::max({pi_x, pi_y, pi_xy})) {
    if (scale_ == 0) scale_ = 1;
    targets_ = {pi_x / scale_, pi_y / scale_, pi_xy / scale_};
}

Divergence TBroyden::solve(int max_attempts) const {
    const my_float within = targets_[0] + targets_[1];
    Divergence result;
    for (int attempt = 0; attempt < max_attempts && !result.converged; ++attempt) {
        my_float theta0 = within / 2;
        my_float tau = targets_[2] - theta0;
        my_float k = within == 0 ? 0.5L : targets_[0] / within;
        if (attempt > 0) {
            for (my_float* start : {&theta0, &tau, &k}) *start *= (200 * ran3() + 1) * 0.01;
        }
        Point point = divergence_equations({theta0, k, tau});
        const bool converged = iterate(point);
        result = {.theta0 = static_cast<double>(scale_ * point.x[0]),
                  .k = static_cast<double>(point.x[1]),
                  .tau = static_cast<double>(scale_ * point.x[2]),
                  .converged = converged && point.x[0] >= 0};
    }
    return result;
}

TBroyden::Point TBroyden::divergence_equations(const Vector& x) const {
    const auto [theta0, k, tau] = x;
    const my_float q = 1 - k;
    const Vector residuals{theta0 * (k + q * survival(tau, theta0 * k, equation_clamp)) - targets_[0],
                           theta0 * (q + k * survival(tau, theta0 * q, equation_clamp)) - targets_[1],
                           theta0 + tau - targets_[2]};
    return {x, residuals, sum_of_squares(residuals) / 2};
}

bool TBroyden::iterate(Point& point) const {
    if (!std::isfinite(point.half_sum_squares)) return false;
    if (largest(point.residuals) < residual_tolerance / 100) return true;
    const my_float max_step = 1000 * std::max(std::sqrt(sum_of_squares(point.x)), 3.0L);
    for (int steps = 0; steps < max_steps; ++steps) {
        const Vector from = point.x;
        const std::optional<Vector> step = newton_step(from, point.residuals);
        if (!step) return false;
        const bool descended = line_search(point, *step, max_step);
        if (largest(point.residuals) < residual_tolerance) return true;
        if (!descended) return false;
        const Vector moved{point.x[0] - from[0], point.x[1] - from[1], point.x[2] - from[2]};
        if (relative_length(moved, point.x) < step_tolerance) return true;
    }
    return false;
}

bool TBroyden::line_search(Point& point, Vector step, my_float max_step) const {
    const Point start = point;
    const my_float shortening = std::min(1.0L, max_step / std::sqrt(sum_of_squares(step)));
    for (my_float& component : step) component *= shortening;
    const my_float slope = -2 * start.half_sum_squares * shortening;  // of any Newton step
    const my_float lambda_min = step_tolerance / relative_length(step, start.x);

    std::optional<Trial> before;
    for (my_float lambda = 1; lambda >= lambda_min;) {
        Vector x;
        for (int i = 0; i < 3; ++i) x[i] = start.x[i] + lambda * step[i];
        point = divergence_equations(x);
        const my_float change = point.half_sum_squares - start.half_sum_squares;
        if (change <= sufficient_decrease * lambda * slope) return true;

        const Trial trial{lambda, change - lambda * slope};
        const my_float best = before ? cubic_minimum(trial, *before, slope) : -slope / (2 * trial.excess);
        if (std::isnan(best)) return false;
        lambda = std::max(before ? std::min(best, lambda / 2) : best, lambda / 10);
        before = trial;
    }
    point = start;
    return false;
}

}  // namespace korv
