#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/random.hpp"
#include "selection/locus_simulator.hpp"

namespace korv {
namespace {

double pair_time(const TTree& tree, int a, int b) {
    while (a != b) (a < b ? a : b) = tree[std::min(a, b)].ancestor;
    return tree[a].time;
}

double mean_pair_time(const IslandModel& model, const SampleSizes& samples, int leaves, int first,
                      int second) {
    constexpr int replicates = 20000;
    StructuredCoalescent coalescent(model, samples);
    TTree tree(leaves);
    double sum = 0.0;
    for (int i = 0; i < replicates; ++i) {
        coalescent.build(tree);
        sum += pair_time(tree, first, second);
    }
    return sum / replicates;
}

TEST(IslandModel, PairsCoalesceAtTheExpectedTimes) {
    global_generator.start(7);
    const IslandModel finite{1, 5, 0.5, 0.0};
    EXPECT_NEAR(mean_pair_time(finite, {{3, 2}}, 5, 0, 2), 5.0, 0.25);
    EXPECT_NEAR(mean_pair_time(finite, {{3, 2}}, 5, 0, 4), 5.0 + 4.0 / (2 * 0.5), 0.3);
    // Within a deme the mean is the number of demes; another group is left at twice the rate, for one of two.
    const IslandModel nested{3, 4, 1.0, 0.1};
    const SampleSizes samples{{2, 1}, {2}};
    EXPECT_NEAR(mean_pair_time(nested, samples, 5, 0, 1), 12.0, 0.6);
    EXPECT_NEAR(mean_pair_time(nested, samples, 5, 0, 3),
                10.0 + 0.25 * 12.0 + 0.75 * mean_pair_time(nested, samples, 5, 0, 2), 0.9);
}

/// Every move is drawn, and every pair tries to coalesce at rate 1.
void build_plainly(const IslandModel& model, std::vector<Lineage> lineages, TTree& tree) {
    tree.start_build();
    for (double time = 0.0; lineages.size() > 1;) {
        const int count = static_cast<int>(lineages.size());
        const double moving = model.rate_within_group + model.rate_between_groups;
        const double rate = moving + 0.5 * (count - 1);
        time += exponential_deviate() / (rate * count);
        const auto [first, second] = draw_two(count);
        Lineage& one = lineages[first];
        Lineage& other = lineages[second];
        if (const double draw = ran3() * rate; draw < model.rate_within_group) {
            one.deme = draw_destination(model.demes_per_group, one.deme);
        } else if (draw < moving) {
            one = {one.node, draw_destination(model.groups, one.group), rand_int(model.demes_per_group)};
        } else if (one.group == other.group && one.deme == other.deme) {
            other.node = tree.coalesce(one.node, other.node, time);
            lineages.erase(lineages.begin() + first);
        }
    }
}

TEST(IslandModel, GenealogiesAreThoseOfAPlainSimulation) {
    constexpr int replicates = 3000;
    const SampleSizes samples{{4, 2}, {3}};
    const std::vector<Lineage> leaves{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 1},
                                      {5, 0, 1}, {6, 1, 0}, {7, 1, 0}, {8, 1, 0}};
    global_generator.start(11);
    // Crowded almost to the root, for half of the coalescences, and never
    for (const IslandModel& model : {IslandModel{2, 2, 3.0, 0.5}, {3, 25, 1.0, 0.1}, {2, 60, 0.4, 0.05}}) {
        StructuredCoalescent coalescent(model, samples);
        TTree fast(9);
        TTree plain(9);
        std::vector<double> sums(11);
        std::vector<double> squares(11);
        for (int i = 0; i < replicates; ++i) {
            coalescent.build(fast);
            build_plainly(model, leaves, plain);
            // The age of each coalescence, then of pairs from one deme, one group and two groups
            const auto age = [](const TTree& tree, int k) {
                return k < 8 ? tree[9 + k].time : pair_time(tree, 3, 2 * (k - 7));
            };
            for (int k = 0; k < 11; ++k) {
                const double difference = std::log(age(fast, k) / age(plain, k));
                sums[k] += difference;
                squares[k] += difference * difference;
            }
        }
        for (int k = 0; k < 11; ++k)
            EXPECT_LT(std::abs(sums[k]), 4.0 * std::sqrt(squares[k])) << model.demes_per_group << ' ' << k;
    }
}

TEST(IslandModel, MigrationRatesMustBeProbabilities) {
    EXPECT_DOUBLE_EQ(finite_island_model(0.2, 10)->rate_within_group, 1.8);
    EXPECT_TRUE(finite_island_model(0.0005, 100));
    EXPECT_FALSE(finite_island_model(0.0004, 100));
    EXPECT_FALSE(hierarchical_island_model(0.1, 0.1, 100, 10));
    EXPECT_FALSE(hierarchical_island_model(0.1, 0.2, 100, 10));
    EXPECT_FALSE(hierarchical_island_model(0.2, 0.1, 1, 10));
}

TEST(LocusSimulator, SnpsReachTheLeastDerivedFrequencyWhereTheyCan) {
    global_generator.start(3);
    // The last threshold is met by the root alone, so it is dropped.
    for (const auto& [threshold, fewest] : {std::pair{0.0, 1}, {0.01, 2}, {0.3, 3}, {1.0, 1}}) {
        LocusSimulator simulator({1, 4, 1.0, 0.0}, {{5, 5}}, MutationModel::two_states, threshold);
        std::vector<long> derived;
        for (int i = 0; i < 300; ++i) {
            EXPECT_EQ(simulator.simulateSample(0.0), 1);
            derived.push_back(std::ranges::count(simulator.states(), 1));
        }
        EXPECT_EQ(std::ranges::min(derived), fewest) << threshold;
        EXPECT_LT(std::ranges::max(derived), 10);
    }
}

}  // namespace
}  // namespace korv
