#include "demography/mismatch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace korv {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

std::optional<MismatchDistribution> of_two_haplotypes(int first, int second, double distance) {
    HaploDef haplotype;
    haplotype.definition = "A";
    TriMat distances(2);
    distances(1, 0) = distance;
    return compute_mm_distr({{&haplotype, first}, {&haplotype, second}}, distances);
}

TEST(Mismatch, SmallSampleByHand) {
    const auto mismatch = of_two_haplotypes(2, 1, 3.7).value();
    EXPECT_THAT(mismatch.observed(), ElementsAre(1, 0, 0, 2));
    EXPECT_EQ(mismatch.mean, 2.0);
    EXPECT_EQ(mismatch.variance, 3.0);
    EXPECT_EQ(mismatch.theta0, 1.0);
    EXPECT_EQ(mismatch.tau, 1.0);
    EXPECT_EQ(mismatch.raggedness, 1.0);
    EXPECT_THAT(mismatch.expected,
                Pointwise(DoubleNear(1e-3), {0.552, 0.828, 0.690, 0.437, 0.241, 0.125, 0.063}));
    EXPECT_EQ(mismatch.last_expected_class, 6);
    EXPECT_EQ(mismatch.df, -2);
    EXPECT_EQ(mismatch.p_value, -1.0);
}

TEST(Mismatch, ChiSquarePoolsSmallClassesAcrossLargeOnes) {
    const auto mismatch = describe_mismatch({3, 2, 5, 9, 8, 4, 3, 4, 4, 3});
    const auto& e = mismatch.expected;
    // Classes 2 to 5 stand alone, 0, 1 and 6 make a pool, and so do 7 to 9; what follows stays below 5.
    ASSERT_THAT(std::vector(e.begin(), e.begin() + 10),
                Pointwise(DoubleNear(0.01), {0.99, 3.48, 6.29, 7.86, 7.67, 6.29, 4.57, 3.05, 1.92, 1.17}));
    const auto term = [](double expected, double observed) {
        return std::pow(expected - observed, 2) / expected;
    };
    const double chi2 = term(e[0] + e[1] + e[6], 8) + term(e[2], 5) + term(e[3], 9) + term(e[4], 8) +
                        term(e[5], 4) + term(e[7] + e[8] + e[9], 11);
    EXPECT_EQ(mismatch.df, 4);
    EXPECT_NEAR(mismatch.chi2, chi2, 1e-12);
    EXPECT_NEAR(mismatch.p_value, std::exp(-chi2 / 2) * (1 + chi2 / 2), 1e-9);
}

TEST(Mismatch, NoTestWithoutBothEstimates) {
    const auto narrow = describe_mismatch({0, 0, 10, 80, 10});
    EXPECT_EQ(narrow.theta0, 0.0);
    EXPECT_EQ(narrow.tau, 3.0);
    EXPECT_THAT(narrow.expected, testing::Each(0.0));

    const auto wide = of_two_haplotypes(19, 1, 30).value();
    EXPECT_EQ(wide.tau, 0.0);
    EXPECT_NEAR(wide.expected[1], 190 * wide.theta0 / std::pow(wide.theta0 + 1, 2), 1e-12);

    const auto identical = of_two_haplotypes(6, 4, 0.9).value();
    EXPECT_THAT(identical.counts, ElementsAre(45));
    for (const auto& mismatch : {narrow, wide, identical}) {
        EXPECT_EQ(mismatch.last_expected_class, 0);
        EXPECT_EQ(mismatch.df, 0);
    }
}

TEST(Mismatch, NeitherCountsNorExpectationsOverflow) {
    EXPECT_THAT(of_two_haplotypes(100000, 100000, 1).value().observed(),
                ElementsAre(9999900000, 10000000000));

    std::vector<std::int64_t> counts(932);
    counts[869] = counts[931] = 500;
    const auto mismatch = describe_mismatch(counts);
    ASSERT_GT(mismatch.theta0, 0.0);
    EXPECT_NEAR(std::accumulate(mismatch.expected.begin(), mismatch.expected.end(), 0.0), 1000.0, 1e-5);
}

TEST(Mismatch, RefusesWhatCannotBeCounted) {
    for (const double distance : {-1.0, 2e6, HUGE_VAL, std::nan("")})
        EXPECT_FALSE(of_two_haplotypes(2, 2, distance));
    EXPECT_FALSE(compute_mm_distr({}, TriMat()));
    HaploDef haplotype;
    EXPECT_FALSE(compute_mm_distr({{&haplotype, 2}}, TriMat(1)));
    haplotype.definition = "A";
    EXPECT_FALSE(compute_mm_distr({{&haplotype, 2}}, TriMat()));
}

}  // namespace
}  // namespace korv
