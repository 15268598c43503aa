#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "core/random.hpp"
#include "demography/expansion_bootstrap.hpp"

namespace korv {
namespace {

using testing::ElementsAre;

class ExpansionFitting : public testing::Test {
protected:
    void SetUp() override { initialize_ran3(-7); }
};

std::vector<double> frequencies_of(const ExpansionParameters& parameters, int num_classes) {
    ExpansionModel model(num_classes);
    const auto frequencies = model.expected_frequencies(parameters);
    return {frequencies.begin(), frequencies.end()};
}

long double power_over_factorial(long double x, int k) {
    return std::exp(k * std::log(x) - std::lgamma(k + 1.0L));
}

/// The formula of Genetics 85:331 (1977), term by term.
double published_sudden(const ExpansionParameters& p, int i) {
    const auto geometric = [](long double theta, int k) {
        return std::pow(theta / (theta + 1), k) / (theta + 1);
    };
    long double sum = 0.0;
    for (int j = 0; j <= i; ++j) {
        sum += power_over_factorial(p.tau, j) * (geometric(p.theta0, i - j) - geometric(p.theta1, i - j));
    }
    return static_cast<double>(geometric(p.theta1, i) +
                               std::exp(-1.0L * p.tau * (p.theta1 + 1) / p.theta1) * sum);
}

/// The formula of Mol. Ecol. 13:853 (2004), term by term.
double published_spatial(const ExpansionParameters& p, int i) {
    const long double a = p.theta1 + p.M + 1;
    const long double c = std::exp(-1.0L * p.tau) * (std::exp(-(p.M + 1) * p.tau / p.theta1) + p.M);
    long double ancient = 0.0;
    long double recent = 0.0;
    for (int j = 0; j <= i; ++j) {
        ancient += std::pow(p.theta0 / (p.theta0 + 1), j) * power_over_factorial(p.tau, i - j);
        recent += std::pow(p.theta1 / a, j) * power_over_factorial(p.tau, i - j);
    }
    return static_cast<double>(std::pow(p.theta1 / a, i) / a + c / ((p.M + 1) * (p.theta0 + 1)) * ancient -
                               std::exp(-p.tau * a / p.theta1) / a * recent);
}

TEST_F(ExpansionFitting, ModelMatchesThePublishedFormulasAndSumsToOne) {
    const ExpansionParameters cases[] = {{1, 5, 3, 0},   {1e-7, 40, 0.2, 0}, {0.2, 150, 900, 0},
                                         {2, 2, 6, 0.5}, {0.5, 9, 14, 30},   {80, 80, 350, 0.1}};
    for (const auto& p : cases) {
        const auto frequencies = frequencies_of(p, 5000);
        EXPECT_NEAR(std::accumulate(frequencies.begin(), frequencies.end(), 0.0), 1.0, 1e-8);
        for (const int i : {0, 1, 7, static_cast<int>(p.tau), static_cast<int>(p.tau) + 25}) {
            EXPECT_NEAR(frequencies[i], p.M > 0 ? published_spatial(p, i) : published_sudden(p, i), 1e-10);
        }
    }
}

TEST_F(ExpansionFitting, SearchesRecoverExactFrequencies) {
    const auto sudden = solve_least_squares_rh_model(frequencies_of({1.5, 60, 8, 0}, 40), {1, 5, 3, 0});
    EXPECT_TRUE(sudden.converged);
    EXPECT_LT(sudden.ssd, 1e-7);
    EXPECT_NEAR(sudden.parameters.tau, 8.0, 0.05);

    const auto constant = fit_constant_size(frequencies_of({2, 2, 9, 6}, 40));
    EXPECT_TRUE(constant.converged);
    EXPECT_LT(constant.ssd, 1e-6);
    EXPECT_NEAR(constant.parameters.tau, 9.0, 0.05);
    EXPECT_EQ(constant.parameters.theta0, constant.parameters.theta1);

    const auto two_sizes = fit_two_sizes(frequencies_of({0.5, 4, 9, 6}, 40));
    EXPECT_LT(two_sizes.ssd, 1e-6);
    EXPECT_NEAR(two_sizes.parameters.tau, 9.0, 0.1);
}

LeastSquaresFit fit_sudden(std::vector<std::int64_t> counts) {
    const auto observed = load_observed_distribution(describe_mismatch(std::move(counts)));
    return solve_least_squares_rh_model(observed.value().frequencies, {1, 5, 3, 0});
}

// The search is local, so its path decides the estimates. These come from a separate implementation that sums
// the published formula in extended precision.
TEST_F(ExpansionFitting, SuddenSearchKeepsItsPath) {
    const std::pair<std::vector<std::int64_t>, ExpansionParameters> cases[] = {
        {{92, 140, 144, 183, 101, 68, 38, 6, 8}, {0.019336, 10.891699, 3.066406}},
        {{110, 112, 178, 112, 128, 88, 28, 24}, {0.058008, 7.688574, 3.386719}},
        {{98, 178, 91, 27, 14, 36, 105, 143, 88}, {0.003516, 6.884766, 8.125}},
        {{529, 200, 47, 4}, {0.0, 0.486524, 3.0}},
    };
    for (const auto& [counts, expected] : cases) {
        const ExpansionParameters estimate = fit_sudden(counts).parameters;
        EXPECT_NEAR(estimate.theta0, expected.theta0, 1e-6);
        EXPECT_NEAR(estimate.theta1, expected.theta1, 1e-6);
        EXPECT_NEAR(estimate.tau, expected.tau, 1e-6);
    }
}

// A late trial of theta1 drags theta0 to its floor, where the SSD is 0.155.
TEST_F(ExpansionFitting, AFailedTrialDoesNotUndoTheFit) {
    const LeastSquaresFit fit = fit_sudden({174, 213, 152, 95, 33, 64, 34, 12, 3});
    EXPECT_LT(fit.ssd, 0.003);
    EXPECT_GT(fit.parameters.theta0, 1.0);
}

TEST_F(ExpansionFitting, ASearchThatGivesUpKeepsItsLastPoint) {
    const LeastSquaresFit fit = fit_sudden({195, 223, 65, 57, 123, 95, 22});
    EXPECT_FALSE(fit.converged);
    EXPECT_NEAR(fit.parameters.tau, 4.5, 1e-6);
    EXPECT_NEAR(fit.parameters.theta1, 6.575, 1e-6);
}

TEST_F(ExpansionFitting, EstimatesThatRunAwayAreCapped) {
    const auto poisson = frequencies_of({1e-7, 1e12, 5, 0}, 20);
    std::vector<double> peaked = poisson;
    peaked[5] += std::exchange(peaked[0], 0.0) + std::exchange(peaked[1], 0.0);
    EXPECT_EQ(solve_least_squares_rh_model(peaked, {1, 5, 3, 0}).parameters.theta1, 99999.0);
    EXPECT_EQ(fit_constant_size(peaked).parameters.M, 99999.0);

    // A replicate can have no pair in the fitted classes; then every step outwards improves the fit.
    const std::vector<double> nothing(3);
    for (int attempt = 0; attempt < 20; ++attempt) {
        const ExpansionParameters runaway = fit_constant_size(nothing).parameters;
        EXPECT_LE(std::max({runaway.theta0, runaway.theta1, runaway.tau}), 1e7);
    }
}

TEST_F(ExpansionFitting, LoadingLeavesOutOutliersButNotLargeDifferences) {
    std::vector<std::int64_t> counts(101);
    counts[1] = 6000, counts[5] = 12000, counts[9] = 6000, counts[100] = 1;
    const auto observed = load_observed_distribution(describe_mismatch(counts));
    ASSERT_TRUE(observed);
    EXPECT_THAT(observed->frequencies, ElementsAre(0, 0.25, 0, 0, 0, 0.5, 0, 0, 0, 0.25));
    EXPECT_EQ(observed->num_pairs, 24000);
    EXPECT_EQ(observed->mean, 5.0);

    counts.assign(703, 0);
    counts[700] = 2, counts[702] = 1;
    EXPECT_EQ(load_observed_distribution(describe_mismatch(counts))->frequencies.size(), 703u);
    EXPECT_FALSE(load_observed_distribution(describe_mismatch({0, 0})));
}

TEST_F(ExpansionFitting, RanksOfBoundsAndPercentiles) {
    const struct {
        int replicates;
        std::array<double, 6> bounds;  // for 1, 5 and 10 %
        std::array<double, 4> percentiles;
    } cases[] = {{1, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
                 {30, {0, 29, 0, 29, 1, 28}, {0, 0, 27, 28}},
                 {100, {0, 99, 2, 97, 5, 94}, {1, 4, 93, 96}},
                 {1000, {5, 994, 25, 974, 50, 949}, {24, 49, 948, 973}}};
    for (const auto& c : cases) {
        ReplicateValues ranks;
        for (int rank = c.replicates - 1; rank >= 0; --rank) ranks.add(rank);
        ranks.sort();
        EXPECT_THAT(c.bounds,
                    ElementsAre(ranks.lower_bound(1), ranks.upper_bound(1), ranks.lower_bound(5),
                                ranks.upper_bound(5), ranks.lower_bound(10), ranks.upper_bound(10)));
        EXPECT_EQ(ranks.percentiles(), c.percentiles);
    }
}

// Catches a wrong scaling of tau, theta or M between the formulas and the genealogies.
TEST_F(ExpansionFitting, ReplicatesAverageToTheModel) {
    const std::pair<Expansion, ExpansionParameters> cases[] = {{Expansion::sudden, {0.5, 8, 2, 0}},
                                                               {Expansion::spatial, {1, 1, 2.5, 2}}};
    for (const auto& [model, parameters] : cases) {
        const ObservedMismatch observed{frequencies_of(parameters, 8), 435, 0, 0};
        int converged = 0;
        const auto bootstrap =
            make_bootstrap(model, observed, {parameters, 1.0, true, {}}, 30, 400,
                           [&](const LeastSquaresFit& refit) { converged += refit.converged; });
        ASSERT_TRUE(bootstrap);
        EXPECT_EQ(converged, 400);
        EXPECT_EQ(bootstrap->ssd_p_value, 0.0);
        EXPECT_EQ(bootstrap->raggedness_p_value, 1.0);
        for (std::size_t k = 0; k < 8; ++k) {
            EXPECT_NEAR(bootstrap->class_frequency(k).mean(), observed.frequencies[k], 0.025) << k;
        }
        EXPECT_LT(bootstrap->tau.lower_bound(10), parameters.tau);
        EXPECT_GT(bootstrap->tau.upper_bound(10), parameters.tau);
    }
}

}  // namespace
}  // namespace korv
