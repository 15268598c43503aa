#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "core/random.hpp"
#include "demography/simulated_sample.hpp"

namespace korv {
namespace {

class Simulation : public testing::Test {
protected:
    void SetUp() override { initialize_ran3(-41); }
};

template <class Draw>
double mean_of(int replicates, Draw draw) {
    double sum = 0.0;
    for (int i = 0; i < replicates; ++i) sum += draw();
    return sum / replicates;
}

void expect_sound_tree(const TTree& tree) {
    EXPECT_EQ(tree[tree.root()].ancestor, TNode::none);
    EXPECT_EQ(tree[tree.root()].leaves_below, tree.num_leaves());
    double length = 0.0;
    for (int node = 0; node < tree.root(); ++node) {
        const TNode& ancestor = tree[tree[node].ancestor];
        EXPECT_NE(ancestor.left == node, ancestor.right == node);
        EXPECT_LE(tree[node].time, tree[node + 1].time);
        length += ancestor.time - tree[node].time;
    }
    EXPECT_NEAR(tree.length(), length, 1e-9);
}

TEST_F(Simulation, EveryBuildLeavesOneTreeOverAllLeaves) {
    for (const int n : {1, 2, 3, 40}) {
        TTree tree(n);
        tree.build_random_tree();
        expect_sound_tree(tree);
        tree.apply_sudden_expansion(0.1, 0.01);
        expect_sound_tree(tree);
        for (const double scatter_rate : {0.0, 2.0, 1e9}) {
            tree.build_spatial_expansion_tree(0.7, scatter_rate);
            expect_sound_tree(tree);
        }
    }
}

TEST_F(Simulation, ConstantSizeMatchesCoalescentTheory) {
    constexpr int n = 10;
    constexpr double theta = 4.0;
    double watterson = 0.0;
    double ewens = 1.0;
    for (int i = 1; i < n; ++i) {
        watterson += theta / i;
        ewens += theta / (theta + i);
    }
    TTree tree(n);
    EXPECT_NEAR(mean_of(20000, [&] { return tree.build_random_tree(), tree[tree.root()].time; }), 1.8, 0.03);

    SampleSimulator simulator(n);
    const auto next = [&]() -> SampleSimulator& {
        simulator.simulate_sample({MutationModel::nucleotides, theta / 2, 1000});
        return simulator;
    };
    EXPECT_NEAR(mean_of(20000, [&] { return next().site_variation().polymorphic_sites; }), watterson, 0.17);
    EXPECT_NEAR(mean_of(20000, [&] { return next().site_variation().mean_pairwise_diff; }), theta, 0.07);
    EXPECT_NEAR(mean_of(20000, [&] { return next().read_simulated_sample().size(); }), ewens, 0.04);
}

// Two lineages with mutation rate theta at a site differ there with a known probability under each model.
TEST_F(Simulation, RepeatedHitsFollowTheMutationModel) {
    const struct {
        MutationModel model;
        double transition_prob;
        double heterozygosity;
    } cases[] = {
        {MutationModel::stepwise, 0.33, 1.0 - 1.0 / std::sqrt(5.0)},  // 1 - 1/sqrt(1 + 2 theta)
        {MutationModel::two_states, 0.33, 2.0 / 5.0},                 // theta / (1 + 2 theta)
        {MutationModel::nucleotides, 1.0 / 3, 6.0 / 11.0},            // theta / (1 + 4 theta / 3)
        {MutationModel::nucleotides, 1.0, 2.0 / 5.0},
        {MutationModel::new_allele, 0.33, 2.0 / 3.0},  // theta / (1 + theta)
    };
    SampleSimulator simulator(8);
    for (const auto& c : cases) {
        const double pi = mean_of(8000, [&] {
            simulator.simulate_sample({c.model, 3.0, 3, equal_site_rates, c.transition_prob});
            return simulator.site_variation().mean_pairwise_diff;
        });
        EXPECT_NEAR(pi / 3, c.heterozygosity, 0.01) << static_cast<int>(c.model);
    }
}

TEST_F(Simulation, GammaRatesHitAsManySitesAsRatesDrawnOutright) {
    constexpr int num_sites = 20;
    constexpr double shape = 0.3;
    constexpr double expected_mutations = 15.0;
    const double drawn_outright = mean_of(10000, [&] {
        std::vector<double> rates(num_sites);
        std::ranges::generate(rates, [] { return gamma_deviate(shape); });
        const double total = std::accumulate(rates.begin(), rates.end(), 0.0);
        double hit = 0.0;
        for (const double rate : rates) hit += 1.0 - std::exp(-expected_mutations * rate / total);
        return hit;
    });
    TTree tree(6);
    tree.build_random_tree();
    MutationHistory history;
    const double simulated = mean_of(10000, [&] {
        history.sprinkle_mutations(
            tree, {MutationModel::two_states, expected_mutations / tree.length(), num_sites, shape});
        return history.root_states().size();
    });
    EXPECT_NEAR(simulated, drawn_outright, 0.09);
}

TEST_F(Simulation, UntouchedSitesAreUsedUpBeforeAnyIsHitAgain) {
    TTree tree(12);
    tree.build_random_tree();
    MutationHistory history;
    ASSERT_TRUE(history.sprinkle_mutations(tree, {MutationModel::two_states, 50.0, 7}));
    ASSERT_GT(history.mutations().size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(history.mutations()[i].column, i);
    EXPECT_EQ(history.root_states().size(), 7u);
}

/// The leaf's sequence, by replaying the mutations from the root down.
std::vector<int> spell(const MutationHistory& history, int variant) {
    if (variant == 0) return {history.root_states().begin(), history.root_states().end()};
    const auto& entry = history.variants()[variant];
    std::vector<int> sequence = spell(history, entry.parent);
    for (int m = entry.first_mutation; m < entry.end_mutation; ++m) {
        const auto& mutation = history.mutations()[m];
        EXPECT_EQ(sequence[mutation.column], mutation.from);
        sequence[mutation.column] = mutation.to;
    }
    return sequence;
}

TEST_F(Simulation, HaplotypesAreTheDistinctLeavesInOrder) {
    TTree tree(25);
    MutationHistory history;
    SimulatedHaplotypes haplotypes;
    for (int replicate = 0; replicate < 200; ++replicate) {
        tree.build_random_tree();
        history.sprinkle_mutations(tree,
                                   {static_cast<MutationModel>(replicate % 4), 3.0, 3, equal_site_rates});
        haplotypes.count_haplotypes(history);

        std::vector<std::vector<int>> distinct;
        std::map<std::vector<int>, int> copies;
        for (int leaf = 0; leaf < tree.num_leaves(); ++leaf) {
            const auto sequence = spell(history, history.variant_of(leaf));
            if (copies[sequence]++ == 0) distinct.push_back(sequence);
        }
        ASSERT_EQ(haplotypes.size(), std::ssize(distinct));
        for (int h = 0; h < haplotypes.size(); ++h) {
            EXPECT_TRUE(std::ranges::equal(haplotypes.states(h), distinct[h]));
            EXPECT_EQ(haplotypes.counts()[h], copies[distinct[h]]);
        }
    }
}

TEST_F(Simulation, SiteVariationAgreesWithTheHaplotypes) {
    constexpr int n = 15;
    SampleSimulator simulator(n);
    for (int replicate = 0; replicate < 200; ++replicate) {
        simulator.simulate_sample({static_cast<MutationModel>(replicate % 4), 2.0, 6, 0.5});
        const SimulatedHaplotypes& haplotypes = simulator.read_simulated_sample();
        double differences = 0.0;
        std::set<int> polymorphic;
        for (int i = 0; i < haplotypes.size(); ++i) {
            for (int j = 0; j < i; ++j) {
                differences += haplotypes.counts()[i] * haplotypes.counts()[j] * haplotypes.differences(i, j);
            }
            for (int column = 0; column < haplotypes.num_columns(); ++column) {
                if (haplotypes.states(i)[column] != haplotypes.states(0)[column]) polymorphic.insert(column);
            }
        }
        const SiteVariation variation = simulator.site_variation();
        EXPECT_EQ(variation.polymorphic_sites, std::ssize(polymorphic));
        EXPECT_DOUBLE_EQ(variation.mean_pairwise_diff, differences / (n * (n - 1) / 2));
    }
}

TEST_F(Simulation, BaseCountsCoverTheSitesThatNoMutationHit) {
    SampleSimulator simulator(10);
    simulator.simulate_sample({MutationModel::nucleotides, 5.0, 4000});
    const auto bases = simulator.read_simulated_sample().draw_base_counts(4000);
    EXPECT_EQ(std::accumulate(bases.begin(), bases.end(), std::int64_t{0}), 40000);
    EXPECT_THAT(bases, testing::Each(testing::AllOf(testing::Gt(9000), testing::Lt(11000))));
}

TEST_F(Simulation, NothingOfTheLastSampleSurvivesARunWithoutMutations) {
    const struct {
        double rate;
        int num_sites;
        bool succeeds;
    } cases[] = {{0.0, 50, true}, {5.0, 0, true}, {1e300, 50, false}, {std::nan(""), 50, false}};
    SampleSimulator simulator(9);
    for (const auto& c : cases) {
        simulator.simulate_sample({MutationModel::nucleotides, 20.0, 50});
        EXPECT_EQ(simulator.simulate_sample({MutationModel::nucleotides, c.rate, c.num_sites}), c.succeeds);
        EXPECT_EQ(simulator.site_variation().polymorphic_sites, 0);
        EXPECT_THAT(simulator.read_simulated_sample().counts(), testing::ElementsAre(9));
    }
}

}  // namespace
}  // namespace korv
