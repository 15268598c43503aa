#include "samples/neutral_simulations.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/random.hpp"

namespace korv {
namespace {

// Two gene copies differ at S sites with probability (1/3)(2/3)^S when theta is 2, and then Fs = ln(pi).
TEST(NeutralSimulations, FuOnTwoGeneCopiesIsGeometric) {
    initialize_ran3(-7);
    const NeutralSamples samples{2, {MutationModel::nucleotides, 1.0, 100}, 10000};
    const auto tails = [&](Metric metric, double pi) {
        return simulate_fu_fs(samples, FuStatistic(2), {metric}, false, std::log(pi));
    };
    constexpr double one = 2.0 / 9;
    constexpr double one_or_two = one + 4.0 / 27;
    EXPECT_NEAR(*tails(Metric::differences, 2).p_value, one_or_two, 0.015);
    EXPECT_NEAR(*tails(Metric::differences, 2).not_positive, one, 0.015);

    // Two differences in 100 sites are corrected to 2.0272.
    EXPECT_NEAR(*tails(Metric::jukes_cantor, 2.027).p_value, one, 0.015);
    EXPECT_NEAR(*tails(Metric::jukes_cantor, 2.028).p_value, one_or_two, 0.015);
}

TEST(NeutralSimulations, TajimaAgreesWithThePublishedLimits) {
    initialize_ran3(-7);
    NeutralSamples samples{10, {MutationModel::two_states, 5.0, 1000}, 10000};
    EXPECT_NEAR(*simulate_tajima_D(samples, -1.733).p_value, 0.025, 0.01);
    EXPECT_NEAR(*simulate_tajima_D(samples, 1.975).p_value, 0.985, 0.015);

    samples.process.rate = 1e300;
    EXPECT_FALSE(simulate_tajima_D(samples, 0.0).p_value);
}

}  // namespace
}  // namespace korv
