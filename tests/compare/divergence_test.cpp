#include "compare/divergence.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/random.hpp"

namespace korv {
namespace {

TBroyden solver_for(double theta0, double k, double tau) {
    const auto within = [&](double share) {
        return theta0 * (share + (1 - share) * std::exp(-tau / (theta0 * share)));
    };
    return {within(k), within(1 - k), theta0 + tau};
}

TEST(Divergence, RecoversTheParametersOfTheModelAtTheFirstAttempt) {
    const Divergence models[] = {{2, 0.3, 1}, {2, 0.7, 1}, {2, 0.5, 1}, {40, 0.1, 90}, {0.02, 0.6, 0.004}};
    for (const Divergence& model : models) {
        const Divergence found = solver_for(model.theta0, model.k, model.tau).solve(1);
        EXPECT_TRUE(found.converged);
        EXPECT_NEAR(found.theta0 / model.theta0, 1, 0.003);
        EXPECT_NEAR(found.k, model.k, 0.003);
        EXPECT_NEAR(found.tau / model.tau, 1, 0.003);
    }
}

TEST(Divergence, GivesUpWhereTheEquationsAreUndefinedOrSingular) {
    initialize_ran3(-3);
    EXPECT_FALSE(TBroyden(std::numeric_limits<double>::quiet_NaN(), 1, 2).solve(50).converged);
    EXPECT_FALSE(TBroyden(0, 1, 2).solve(50).converged);  // k starts at 0
    EXPECT_FALSE(TBroyden(1, 3, 2).solve(50).converged);  // tau starts at 0
}

TEST(Divergence, AnySolutionSatisfiesTheEquations) {
    initialize_ran3(-5);
    int converged = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const double pi_x = 0.1 + ran3(), pi_y = 0.1 + ran3(), pi_xy = (pi_x + pi_y) / 2 + ran3() - 0.1;
        const auto [theta0, k, tau, solved] = TBroyden(pi_x, pi_y, pi_xy).solve(20);
        ASSERT_TRUE(std::isfinite(theta0 + k + tau));
        if (!solved) continue;
        ++converged;
        EXPECT_GE(theta0, 0);
        EXPECT_NEAR(theta0 * (k + (1 - k) * std::exp(-tau / (theta0 * k))), pi_x, 3e-4);
        EXPECT_NEAR(theta0 * (1 - k + k * std::exp(-tau / (theta0 * (1 - k)))), pi_y, 3e-4);
        EXPECT_NEAR(theta0 + tau, pi_xy, 3e-4);
    }
    EXPECT_GT(converged, 250);
}

}  // namespace
}  // namespace korv
