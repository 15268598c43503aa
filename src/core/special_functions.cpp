#include "core/special_functions.hpp"

#include <array>
#include <cmath>

#include "core/errors.hpp"

namespace korv {
namespace {

constexpr double tolerance = 1e-15;

/// The expansions need about the square root of their parameter in terms; this bound only stops nonsense.
constexpr int most_terms = 10'000'000;

/// Evaluates 1 / (b0 + a1 / (b1 + a2 / (b2 + ...))) from the front, by the modified method of Lentz.
class ContinuedFraction {
public:
    explicit ContinuedFraction(double b0) : d_(1.0 / away_from_zero(b0)), value_(d_) {}

    /// Takes the next term; true while the value still moves.
    bool extend(double a, double b) {
        d_ = 1.0 / away_from_zero(b + a * d_);
        c_ = away_from_zero(b + a / c_);
        value_ *= c_ * d_;
        return std::abs(c_ * d_ - 1.0) > tolerance;
    }

    double value() const { return value_; }

private:
    static constexpr double tiny = 1e-150;

    static double away_from_zero(double x) { return std::abs(x) < tiny ? tiny : x; }

    double c_ = 1.0 / tiny;
    double d_;
    double value_;
};

/// x^a e^-x / Γ(a)
double gamma_prefactor(double a, double x) {
    return std::exp(a * std::log(x) - x - gammln(a));
}

/// I_x(a, b) by its continued fraction (Abramowitz and Stegun 26.5.8), which is quick below the mean.
double beta_lower_tail(double a, double b, double x) {
    ContinuedFraction fraction(1.0);
    fraction.extend(-(a + b) * x / (a + 1.0), 1.0);
    for (double m = 1.0; m < most_terms; ++m) {
        const double s = a + 2.0 * m;
        fraction.extend(m * (b - m) * x / ((s - 1.0) * s), 1.0);
        if (!fraction.extend(-(a + m) * (a + b + m) * x / (s * (s + 1.0)), 1.0)) break;
    }
    const double log_front = gammln(a + b) - gammln(a) - gammln(b) + a * std::log(x) + b * std::log1p(-x);
    return std::exp(log_front) * fraction.value() / a;
}

}  // namespace

double gammln(double x) {
    return std::lgamma(x);
}

double factln(int n) {
    static const auto table = [] {
        std::array<double, 1024> logs{};
        for (std::size_t i = 2; i < logs.size(); ++i) logs[i] = gammln(static_cast<double>(i) + 1.0);
        return logs;
    }();
    if (n < 0) {
        global_errors.report(Severity::error, "factln(int n) negative factorial: setting it to zero",
                             Message::numerical_error);
        return 0.0;
    }
    return n < std::ssize(table) ? table[n] : gammln(n + 1.0);
}

double gser(double a, double x) {
    if (x < 0.0) global_errors.report(Severity::error, "gser() x less than 0", Message::numerical_error);
    if (x <= 0.0) return 0.0;
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; term > sum * tolerance; ++n) {
        if (n == most_terms) {
            global_errors.report(Severity::error, "gser() a too large, ITMAX too small ",
                                 Message::numerical_error);
            break;
        }
        term *= x / (a + n);
        sum += term;
    }
    return sum * gamma_prefactor(a, x);
}

double gcf(double a, double x) {
    if (std::isinf(x)) return 0.0;
    ContinuedFraction fraction(x + 1.0 - a);
    for (double i = 1.0; fraction.extend(-i * (i - a), x + 1.0 - a + 2.0 * i); ++i) {
        if (i == most_terms) {
            global_errors.report(Severity::error, "gcf() a too large, ITMAX too small in gcf",
                                 Message::numerical_error);
            break;
        }
    }
    return fraction.value() * gamma_prefactor(a, x);
}

double Prob_of_chi_sq(double degrees_of_freedom, double chi_square) {
    const double a = degrees_of_freedom / 2.0;
    const double x = chi_square / 2.0;
    if (!(x >= 0.0)) {
        global_errors.report(Severity::error, "Prob_of_chi_sq()  invalid arguments",
                             Message::numerical_error);
        return -1.0;
    }
    if (!(a > 0.0)) return -1.0;
    return x < a + 1.0 ? 1.0 - gser(a, x) : gcf(a, x);
}

double incomplete_beta(double a, double b, double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return x < (a + 1.0) / (a + b + 2.0) ? beta_lower_tail(a, b, x) : 1.0 - beta_lower_tail(b, a, 1.0 - x);
}

}  // namespace korv
