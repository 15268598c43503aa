#pragma once

namespace korv {

/// ln Γ(x), for x > 0.
double gammln(double x);

/// ln n!. A negative n is reported and gives 0.
double factln(int n);

/// The regularised incomplete gamma function P(a, x) by its series, which is quick for 0 <= x < a + 1.
double gser(double a, double x);

/// Its complement Q(a, x) by its continued fraction, which is quick for x >= a + 1.
double gcf(double a, double x);

/// The probability that a chi-square variable exceeds `chi_square`. Gives -1 unless the degrees of freedom
/// are positive and the statistic is not negative; a negative statistic is also reported.
double Prob_of_chi_sq(double degrees_of_freedom, double chi_square);

/// The regularised incomplete beta function I_x(a, b), for a, b > 0; 0 for x <= 0 and 1 for x >= 1.
double incomplete_beta(double a, double b, double x);

}  // namespace korv
