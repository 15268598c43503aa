#include "compare/pairwise.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "amova/amova.hpp"
#include "core/random.hpp"

namespace korv {
namespace {

using Copies = std::vector<int>;

// Thirds are not exact in binary, so equal sums in different orders differ by rounding.
const double triangle[] = {0, 1 / 3., 0, 5 / 3., 4 / 3., 0, 7 / 3., 2 / 3., 1, 1 / 3.};
const DistanceView distances(triangle, 4);

GeneCopies haploid(const Copies& copies) {
    return {{}, copies};
}

PairResult compare(const GeneCopies& x, const GeneCopies& y, const DistanceView& view,
                   const PairwiseOptions& options = {}) {
    return compare_pairs(std::array{x, y}, view, options)->pair(0, 1);
}

TEST(Pairwise, WorkedExamples) {
    const auto statistics = [](const Copies& x, const Copies& y) {
        return compare(haploid(x), haploid(y), DistanceView::uniform(2)).statistics;
    };
    const PairStatistics pair = statistics({0, 0, 0, 1}, {0, 1, 1, 1});
    EXPECT_DOUBLE_EQ(pair.fst, 0.2);
    EXPECT_DOUBLE_EQ(pair.pi_x, 0.5);
    EXPECT_DOUBLE_EQ(pair.pi_xy, 0.625);
    EXPECT_DOUBLE_EQ(pair.corrected_pi_xy, 0.125);

    EXPECT_EQ(statistics({0}, {1}).fst, 1.0);
    EXPECT_EQ(statistics({0}, {0}).fst, 0.0);
    EXPECT_EQ(statistics({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}).fst, 0.0);
    EXPECT_FALSE(compare_pairs(std::array{haploid({0}), haploid({})}, distances, {}));
}

TEST(Pairwise, FstIsThatOfTheAmovaOfTheTwoSamples) {
    const std::vector samples{haploid({0, 0, 1, 3}), haploid({2, 2, 3, 3, 1, 2, 3}), haploid({1, 0, 2})};
    const TriMat fst = compare_pairs(samples, distances, {})->fst_matrix();
    for (const auto& [i, j] : {std::pair(0, 1), {0, 2}, {2, 1}}) {
        const AmovaLayout layout{{samples[i], samples[j]}, {2}};
        const auto amova = Amova::analyse(AMOVA_1G_P_H, layout, distances);
        EXPECT_NEAR(fst(i, j), amova->results().index(FixationIndex::FST), 1e-12);
    }
}

/// The statistics of every way to deal out units of `unit` gene copies.
std::vector<PairResult> all_splits(const Copies& x, const Copies& y, int unit, bool divergence) {
    Copies pool = x;
    pool.insert(pool.end(), y.begin(), y.end());
    std::vector<int> owner(pool.size() / unit, 1);
    std::fill_n(owner.begin(), x.size() / unit, 0);
    std::vector<PairResult> splits;
    do {
        Copies dealt[2];
        for (std::size_t copy = 0; copy < pool.size(); ++copy)
            dealt[owner[copy / unit]].push_back(pool[copy]);
        splits.push_back(
            compare(haploid(dealt[0]), haploid(dealt[1]), distances, {.divergence = divergence}));
    } while (std::ranges::next_permutation(owner).found);
    return splits;
}

/// The fraction of the splits that reach the value of the first, which is the observed one.
template <class Value>
double upper_tail(const std::vector<PairResult>& splits, Value value) {
    const auto reaches = [&](const PairResult& split) { return value(split) > value(splits[0]) - 1e-9; };
    return 1.0 * std::ranges::count_if(splits, reaches) / splits.size();
}

TEST(Pairwise, PValuesAreThoseOfAllSplits) {
    struct Case {
        Copies x, y;
        int unit = 1;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}},  // every split ties
        {{0, 0, 1, 1, 0}, {3}},
        {{3}, {0, 0, 1, 1, 0}},
        {{0, 1, 1, 2}, {2, 3, 3, 3, 0, 2}},
        {{0, 0, 1, 1}, {2, 2, 3, 3, 0, 2}, 2},
    };
    initialize_ran3(-7);
    for (const auto& [x, y, unit] : cases) {
        SCOPED_TRACE(testing::PrintToString(x));
        const PairwiseOptions options{unit == 2 ? PermutedUnit::individual : PermutedUnit::gene_copy,
                                      square_root_batches(40000)};
        const PairTest test = compare(unit == 2 ? GeneCopies{x, {}} : haploid(x),
                                      unit == 2 ? GeneCopies{y, {}} : haploid(y), distances, options)
                                  .test;
        const std::vector<PairResult> splits = all_splits(x, y, unit, false);
        EXPECT_NEAR(test.fst, upper_tail(splits, [](auto& s) { return s.statistics.sigma2_a; }), 0.009);
        EXPECT_NEAR(test.pi_xy, upper_tail(splits, [](auto& s) { return s.statistics.pi_xy; }), 0.009);
        EXPECT_NEAR(test.corrected_pi_xy,
                    upper_tail(splits, [](auto& s) { return s.statistics.corrected_pi_xy; }), 0.009);
        EXPECT_NEAR(test.fst_deviation, std::sqrt(test.fst * (1 - test.fst) / 40000), 0.0005);
    }
}

TEST(Pairwise, IdenticalSamplesFallShortOfOneInTheFstTestAlone) {
    const PairResult pair = compare(haploid({1, 1}), haploid({1, 1, 1}), distances,
                                    {.plan = square_root_batches(1000), .divergence = true});
    EXPECT_DOUBLE_EQ(pair.test.fst, 1023.0 / 1024);
    EXPECT_NEAR(pair.test.fst_deviation, 1 / (1024 * std::sqrt(30.0)), 1e-12);
    EXPECT_EQ(pair.test.pi_xy, 1.0);
    EXPECT_FALSE(pair.divergence.converged || pair.test.tau || pair.test.k || pair.test.theta0);
}

TEST(Pairwise, DivergenceIsTestedAgainstTheSplitsThatHaveAnEstimate) {
    initialize_ran3(-8);
    const Copies x{0, 0, 1}, y{2, 2, 2};
    const Copies z{2, 2, 3};
    const PairwiseOptions options{.plan = square_root_batches(10000), .divergence = true};
    EXPECT_FALSE(compare(haploid(x), haploid(y), distances, options).divergence.converged);

    const PairResult pair = compare(haploid(x), haploid(z), distances, options);
    ASSERT_TRUE(pair.divergence.converged);
    EXPECT_LT(pair.divergence.k, 0.5);  // the first sample is the less diverse
    std::vector<PairResult> splits = all_splits(x, z, 1, true);
    std::erase_if(splits, [](const PairResult& split) { return !split.divergence.converged; });
    EXPECT_NEAR(*pair.test.tau, upper_tail(splits, [](auto& s) { return s.divergence.tau; }), 0.02);
    EXPECT_NEAR(*pair.test.k, upper_tail(splits, [](auto& s) { return s.divergence.k; }), 0.02);
    EXPECT_NEAR(*pair.test.theta0, upper_tail(splits, [](auto& s) { return s.divergence.theta0; }), 0.02);
}

TEST(Pairwise, DeltaMuSquareSkipsLociWithoutData) {
    EXPECT_DOUBLE_EQ(delta_mu_square(std::array{10.0, 0.0, 7.5}, std::array{13.0, 20.0, 6.5}), 5.0);
    EXPECT_EQ(delta_mu_square(std::array{10.0, 0.0}, std::array{0.0, 20.0}), 0.0);
}

}  // namespace
}  // namespace korv
