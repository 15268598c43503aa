#include "stats/theta.hpp"

#include <cmath>

#include "stats/ewens.hpp"

namespace korv {
namespace {

constexpr double tolerance = 1e-7;
constexpr double unknown_upper_limit = 1e8;

/// The point between `low` and `high` at which `is_above(theta)` turns true.
template <typename Predicate>
double bisect(double low, double high, Predicate is_above) {
    double middle = low;
    while (high - low > tolerance) {
        middle = (high + low) / 2.0;
        if (middle == low || middle == high)
            break;  // neighbouring doubles, yet further apart than the tolerance
        (is_above(middle) ? high : low) = middle;
    }
    return middle;
}

/// The theta at which `probability`, which falls from 1 to 0, equals `level`.
template <typename Probability>
double solve_limit(double start, double level, Probability probability) {
    double low = start;
    double high = start;
    while (probability(low) < level) low /= 3.0;
    while (probability(high) > level) high *= 3.0;
    return bisect(low, high, [&](double theta) { return probability(theta) <= level; });
}

/// Solves E(K) = k, for 1 < k < n.
double theta_k_estimate(int n, int k) {
    double low = 0.1;
    double high = 10.0;
    while (expected_no_alleles(low, n) > k) low *= 0.1;
    while (expected_no_alleles(high, n) < k) high *= 10.0;
    return bisect(low, high, [&](double theta) { return expected_no_alleles(theta, n) > k; });
}

/// Regula falsi for the homozygosity equation.
double solve_homozygosity(double target) {
    constexpr int max_rounds = 1000;
    const auto f = [](double x) { return x * (1.0 + 2.0 * (1.0 + x) / ((2.0 + x) * (3.0 + x))); };
    double low = target > 1.0 ? target - 1.0 : 0.001;
    double high = target + 1.0;
    double x = target;
    double error = 1.0;
    for (int round = 0; round < max_rounds && std::abs(error) > tolerance && f(high) != f(low); ++round) {
        x = high - (f(high) - target) * (high - low) / (f(high) - f(low));
        error = f(x) - target;
        (error > 0.0 ? high : low) = x;
    }
    return x;
}

}  // namespace

HarmonicSums::HarmonicSums(int n) {
    for (double i = 1.0; i < n; ++i) {
        a1 += 1.0 / i;
        a2 += 1.0 / (i * i);
    }
}

PairwiseVariance::PairwiseVariance(double n)
    : b1((n + 1.0) / (3.0 * (n - 1.0))), b2(2.0 * (n * n + n + 3.0) / (9.0 * n * (n - 1.0))) {}

Estimate theta_S(int n, int sites) {
    if (n < 2) return {};
    const auto [a1, a2] = HarmonicSums(n);
    const double s = sites;
    return {s / a1, std::sqrt((s * a1 * a1 + s * s * a2) / ((a1 * a1 + a2) * a1 * a1))};
}

Estimate theta_pi_sd(double n, double pi) {
    if (n < 2.0) return {};
    const auto [b1, b2] = PairwiseVariance(n);
    return {pi, std::sqrt(b1 * pi + b2 * pi * pi)};
}

Estimate theta_hom(double homozygosity, double homozygosity_sd) {
    const double h = homozygosity;
    if (h >= 1.0) return {};
    if (h <= 0.0) return {infinity_marker, infinity_marker};
    const double theta = solve_homozygosity(1.0 / h - 1.0);
    const double a = 2.0 + theta;
    const double b = 3.0 + theta;
    // Am. J. Phys. Anthropol. 86:497 (1991)
    const double denominator = h * h * (1.0 + theta) * (a * b * (4.0 + theta) + 10.0 * a + 4.0);
    return {theta, homozygosity_sd * a * a * b * b / denominator};
}

ThetaK theta_k(int n, int k, double alpha) {
    if (k <= 1 || n <= 1) return {};
    const bool all_differ = k >= n;
    ThetaK result = all_differ ? ThetaK{infinity_marker, 0.0, infinity_marker}
                               : ThetaK{theta_k_estimate(n, k), 0.0, unknown_upper_limit};
    if (!within_ewens_limits(n, k)) return result;

    const EwensDistribution ewens(n);
    const auto fewer_than = [&ewens](int alleles) {
        return [&ewens, alleles](double theta) { return ewens.prob_fewer_than_k_alleles(alleles, theta); };
    };
    if (all_differ) {
        result.low = solve_limit(n, 1.0 - alpha / 2.0, fewer_than(n));
    } else {
        result.low = solve_limit(result.value, 1.0 - alpha / 2.0, fewer_than(k + 1));
        result.high = solve_limit(result.value, alpha / 2.0, fewer_than(k));
    }
    return result;
}

}  // namespace korv
