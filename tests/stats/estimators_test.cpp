#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/estimate.hpp"
#include "stats/gene_diversity.hpp"
#include "stats/tajima.hpp"
#include "stats/theta.hpp"

namespace korv {
namespace {

TEST(MeanAndSd, KeepsItsDigitsForEqualValues) {
    EXPECT_NEAR(mean_and_sd(std::vector(7, 99999.123)).sd, 0.0, 1e-9);
    const Estimate spread = mean_and_sd(std::vector{20.0, 30.0});
    EXPECT_DOUBLE_EQ(spread.value, 25.0);
    EXPECT_DOUBLE_EQ(spread.sd, std::sqrt(50.0));
}

TEST(GeneDiversity, IsTheShareOfUnequalPairs) {
    const GeneDiversity diversity = gene_diversity(std::vector{5, 3, 2}, 10);
    EXPECT_DOUBLE_EQ(diversity.sum_sq_hapl_freqs, 0.38);
    EXPECT_DOUBLE_EQ(diversity.gene_div, (15 + 10 + 6) / 45.0);
    EXPECT_NEAR(diversity.gene_div_sd, std::sqrt((16 * (0.16 - 0.1444) + 0.38 - 0.1444) / 45), 1e-12);

    EXPECT_EQ(gene_diversity(std::vector{6}, 6).gene_div, 0.0);
    EXPECT_EQ(gene_diversity(std::vector{1, 1, 1}, 3).gene_div, 1.0);
    EXPECT_EQ(gene_diversity(std::vector{1}, 1).gene_div, 1.0);
    EXPECT_EQ(gene_diversity(std::vector{1}, 1).gene_div_sd, 0.0);
}

TEST(ThetaHom, SolvesTheHomozygosityEquationWithTheDeltaMethodsDeviation) {
    for (const double h : {0.9995, 0.7, 0.3, 0.01, 1e-6}) {
        const double x = theta_hom(h, 0.0).value;
        EXPECT_NEAR(x * (1 + 2 * (1 + x) / ((2 + x) * (3 + x))), 1 / h - 1, 1e-6) << h;
    }
    // theta = 1 gives 1/h - 1 = 4/3; the deviation is s 3² 4² / (h² 2 (60 + 30 + 4)).
    EXPECT_NEAR(theta_hom(3.0 / 7.0, 0.1).sd, 0.1 * 144 * 49 / (9.0 * 188), 1e-6);
    EXPECT_EQ(theta_hom(1.0, 0.1).value, 0.0);
    EXPECT_EQ(theta_hom(0.0, 0.1).value, infinity_marker);
}

TEST(ThetaSAndPi, FollowTheirClosedForms) {
    // n = 3: a1 = 3/2, a2 = 5/4, b1 = 2/3, b2 = 5/9
    EXPECT_DOUBLE_EQ(theta_S(3, 6).value, 4.0);
    EXPECT_DOUBLE_EQ(theta_S(3, 6).sd, std::sqrt((13.5 + 45.0) / (3.5 * 2.25)));
    EXPECT_DOUBLE_EQ(theta_pi_sd(3, 3.0).sd, std::sqrt(7.0));
    EXPECT_EQ(theta_S(1, 6).value, 0.0);
    EXPECT_EQ(theta_pi_sd(1, 3.0).value, 0.0);
}

TEST(TajimaStatistic, MatchesPublishedValues) {
    const TajimaStatistic tajima(10);
    EXPECT_NEAR(*tajima.tajima_D(3.888889, 16), -1.446172, 1e-6);
    // The 95 % limits in table 2 of Genetics 123:585 (1989)
    EXPECT_NEAR(*tajima.beta_p_value(-1.733), 0.025, 2e-4);
    EXPECT_NEAR(*tajima.beta_p_value(1.975), 0.975, 2e-4);
    EXPECT_NEAR(*TajimaStatistic(25).beta_p_value(-1.807), 0.025, 2e-4);
    EXPECT_EQ(tajima.beta_p_value(-9.0), 0.0);
}

TEST(TajimaStatistic, DoesNotExistWithoutVariance) {
    EXPECT_FALSE(TajimaStatistic(10).tajima_D(0.0, 0));
    EXPECT_FALSE(TajimaStatistic(2).tajima_D(3.0, 3));
    EXPECT_FALSE(TajimaStatistic(3).tajima_D(2.0, 3));
    EXPECT_FALSE(TajimaStatistic(3).beta_p_value(0.0));
}

}  // namespace
}  // namespace korv
