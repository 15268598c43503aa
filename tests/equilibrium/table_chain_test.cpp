#include "equilibrium/table_chain.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/random.hpp"
#include "equilibrium/chain_batches.hpp"
#include "equilibrium/genotype_chain.hpp"

namespace korv {
namespace {

TEST(TableChain, EstimatesFishersExactProbability) {
    struct Case {
        int rows;
        std::vector<int> cells;
        double exact;
    };
    const Case cases[] = {
        {2, {8, 2, 1, 5}, 0.03497},
        {2, {5, 2, 3, 6}, 0.31469},  // most of it is the observed table and its tie
        {2, {4, 2, 0, 1, 2, 3}, 0.13420},
        {3, {4, 1, 2, 2, 0, 3}, 0.13420},
        {3, {2, 0, 0, 0, 2, 0, 0, 0, 2}, 6.0 / 90},
        {2, {60000, 0, 60000, 0}, 1.0},
        {2, {99999, 1, 99997, 3}, 0.625},  // the four rare copies fall like coins
    };
    initialize_ran3(-11);
    for (const Case& c : cases) {
        ContingencyTable table(c.rows, static_cast<int>(c.cells.size()) / c.rows);
        table.cells = c.cells;
        TableChain chain(table);
        constexpr int steps = 400000;
        EXPECT_NEAR(1.0 * chain.run(steps) / steps, c.exact, 0.006) << testing::PrintToString(c.cells);
    }
}

TEST(ChainBatches, DeviationLeavesOutTheLatestBatchAndCanEndTheTest) {
    const auto estimate = [](double precision) {
        const int hits[] = {10, 20, 60, 30};
        int batch = 0;
        return estimate_in_batches({4, 100}, precision, [&] { return hits[batch++]; });
    };
    const ChainEstimate whole = estimate(0.0);
    EXPECT_EQ(whole.steps, 400);
    EXPECT_DOUBLE_EQ(whole.p_value, 0.3);
    EXPECT_NEAR(whole.standard_deviation, std::sqrt((0.04 + 0.01 + 0.09) / 6), 1e-12);

    const ChainEstimate early = estimate(0.16);
    EXPECT_EQ(early.steps, 300);
    EXPECT_NEAR(early.standard_deviation, std::sqrt((0.04 + 0.01) / 2), 1e-12);
}

/// The mean standard deviation that runs of one chain give P, as a share of the spread of P among them.
template <class Chain>
double deviation_over_spread(Chain chain) {
    constexpr int runs = 30;
    std::vector<double> p_values;
    double deviations = 0.0;
    for (int run = 0; run < runs; ++run) {
        chain.restart();
        const ChainEstimate estimate = run_single_chain(chain, 10000, 1000);
        p_values.push_back(estimate.p_value);
        deviations += estimate.standard_deviation;
    }
    const double mean = std::accumulate(p_values.begin(), p_values.end(), 0.0) / runs;
    const double squares = std::transform_reduce(p_values.begin(), p_values.end(), 0.0, std::plus{},
                                                 [&](double p) { return (p - mean) * (p - mean); });
    return deviations / runs / std::sqrt(squares / (runs - 1));
}

// Neighbouring steps of a chain are alike. Batches that share out the steps in turn agree far better than
// repeated runs do; batches of consecutive steps vary as much.
TEST(ChainBatches, OneChainsDeviationTellsTheSpreadOfRepeatedRuns) {
    initialize_ran3(-5);
    GenotypeTable genotypes(2);
    genotypes.cells = {55, 90, 55};
    ContingencyTable haplotypes(2, 2);
    haplotypes.cells = {30, 20, 15, 35};
    for (const double ratio :
         {deviation_over_spread(GenotypeChain(genotypes)), deviation_over_spread(TableChain(haplotypes))}) {
        EXPECT_GT(ratio, 0.5);
        EXPECT_LT(ratio, 2.0);
    }
}

}  // namespace
}  // namespace korv
