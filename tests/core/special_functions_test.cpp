#include "core/special_functions.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "core/errors.hpp"

namespace korv {
namespace {

TEST(LogFactorial, IsTheSumOfLogarithmsInsideAndBeyondItsTable) {
    double sum = 0.0;
    EXPECT_EQ(factln(0), 0.0);
    for (int n = 1; n < 1100; ++n) {
        sum += std::log(n);
        ASSERT_NEAR(factln(n), sum, 1e-10) << n;
    }
}

TEST(ChiSquare, MatchesTheClosedFormsIntoTheFarTail) {
    for (const double x : {0.0, 0.01, 1.0, 2.9, 3.84, 4.1, 30.0, 600.0}) {
        EXPECT_NEAR(Prob_of_chi_sq(2, x) / std::exp(-x / 2), 1.0, 1e-12) << x;
        EXPECT_NEAR(Prob_of_chi_sq(1, x) / std::erfc(std::sqrt(x / 2)), 1.0, 1e-12) << x;
    }
}

TEST(ChiSquare, MatchesThePoissonSumForManyDegreesOfFreedom) {
    for (const int df : {778, 2000, 100000}) {
        for (const double x : {0.98 * df, 1.0 * df, 1.02 * df}) {
            double sum = 0.0;
            for (int k = 0; k < df / 2; ++k)
                sum += std::exp(k * std::log(x / 2) - x / 2 - std::lgamma(k + 1.0));
            EXPECT_NEAR(Prob_of_chi_sq(df, x), sum, 1e-9) << df << ' ' << x;
        }
    }
}

TEST(SpecialFunctions, ReportOnlyNegativeArguments) {
    std::ostringstream log;
    MessageRedirection redirection(log);
    EXPECT_EQ(Prob_of_chi_sq(0, 5), -1.0);
    EXPECT_EQ(Prob_of_chi_sq(3, HUGE_VAL), 0.0);
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(Prob_of_chi_sq(2, -1), -1.0);
    EXPECT_THAT(log.str(), testing::HasSubstr("\"Prob_of_chi_sq()  invalid arguments\" : numerical error"));
    EXPECT_EQ(factln(-3), 0.0);
    EXPECT_THAT(log.str(), testing::HasSubstr("negative factorial"));
}

TEST(IncompleteBeta, MatchesTheArcsineLawAndTheBinomialTail) {
    for (const double x : {0.001, 0.2, 0.3, 0.5, 0.77, 0.999}) {
        EXPECT_NEAR(incomplete_beta(0.5, 0.5, x), 2 / std::numbers::pi * std::asin(std::sqrt(x)), 1e-13);
        constexpr int n = 200;
        constexpr int a = 60;
        double tail = 0.0;
        for (int k = a; k <= n; ++k) {
            tail += std::exp(factln(n) - factln(k) - factln(n - k)) * std::pow(x, k) * std::pow(1 - x, n - k);
        }
        EXPECT_NEAR(incomplete_beta(a, n - a + 1, x) / tail, 1.0, 1e-10) << x;
    }
}

}  // namespace
}  // namespace korv
