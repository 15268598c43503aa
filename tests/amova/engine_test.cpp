#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string_view>

#include "amova/amova.hpp"
#include "core/random.hpp"

namespace korv {
namespace {

using enum FixationIndex;
using enum Level;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

/// Words of two letters are individuals, words of one are single copies.
GeneCopies population(std::initializer_list<std::string_view> words) {
    GeneCopies copies;
    for (const std::string_view word : words) {
        for (const char allele : word)
            (word.size() == 2 ? copies.paired : copies.single).push_back(allele - 'A');
    }
    return copies;
}

std::vector<int> all_copies(const GeneCopies& copies) {
    std::vector<int> all = copies.paired;
    all.insert(all.end(), copies.single.begin(), copies.single.end());
    return all;
}

template <class Distance>
std::vector<double> triangle_of(int size, Distance distance) {
    std::vector<double> triangle;
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j <= i; ++j) triangle.push_back(distance(i, j));
    }
    return triangle;
}

AmovaLayout random_layout(const std::vector<int>& group_sizes, int num_haplotypes, int most_individuals) {
    AmovaLayout layout{{}, group_sizes};
    layout.populations.resize(std::reduce(group_sizes.begin(), group_sizes.end()));
    for (GeneCopies& copies : layout.populations) {
        copies.paired.resize(2 * (2 + rand_int(most_individuals - 1)));
        for (int& haplotype : copies.paired) haplotype = rand_int(1 + rand_int(num_haplotypes));
    }
    return layout;
}

class Engine : public testing::Test {
protected:
    void SetUp() override { initialize_ran3(-7); }

    const DistanceView unit_distances = DistanceView::uniform(3);
    const std::vector<GeneCopies> four_populations{population({"AA", "AA", "AB"}), population({"AA", "BB"}),
                                                   population({"BB", "BB", "AB"}),
                                                   population({"BB", "BC", "CC", "CC"})};
};

TEST_F(Engine, SolvesTheFourLevelDesign) {
    const AmovaLayout layout{four_populations, {2, 2}};
    const amova_results results = Amova::analyse(AMOVA_G_P_I, layout, unit_distances)->results();
    EXPECT_THAT(results.df, ElementsAre(1, 2, 8, 12));
    EXPECT_THAT(results.ssd, Pointwise(DoubleNear(5e-4), {1.739, 1.344, 3.042, 1.5}));
    EXPECT_THAT(results.variance, Pointwise(DoubleNear(5e-6), {0.09070, 0.05007, 0.12760, 0.125}));
}

TEST_F(Engine, GivesTheIndicesOfEveryDesign) {
    const struct {
        const AmovaDesign& design;
        AmovaLayout layout;
        std::map<FixationIndex, double> indices;
    } cases[] = {
        {AMOVA_G_P_I,
         {four_populations, {2, 2}},
         {{FIS, 0.50515}, {FSC, 0.16542}, {FCT, 0.23058}, {FIT, 0.68224}}},
        {AMOVA_G_P_H, {four_populations, {2, 2}}, {{FSC, 0.25159}, {FST, 0.42323}, {FCT, 0.22934}}},
        // Weir and Cockerham's f, theta and F.
        {AMOVA_1G_P_I, {four_populations, {4}}, {{FIS, 0.50515}, {FST, 0.30329}, {FIT, 0.65524}}},
        {AMOVA_1G_P_H, {four_populations, {4}}, {{FST, 0.37451}}},
        {AMOVA_1G_1P_I, {{four_populations[3]}, {1}}, {{FIS, 0.57143}}},
    };
    for (const auto& [design, layout, indices] : cases) {
        const amova_results results = Amova::analyse(design, layout, unit_distances)->results();
        for (const auto& [index, value] : indices) {
            EXPECT_NEAR(results.index(index), value, 5e-6) << design.reporter << ' ' << name_of(index);
        }
    }
}

TEST_F(Engine, RefusesLevelsWithoutFreedomAndEmptyPopulations) {
    const GeneCopies one = population({"AB"});
    const GeneCopies two = population({"AB", "AA"});
    const std::pair<const AmovaDesign&, AmovaLayout> cases[] = {
        {AMOVA_G_P_H, {{two, two}, {1, 1}}},
        {AMOVA_G_P_H, {{two, two, two}, {3, 0}}},
        {AMOVA_1G_P_I, {{one, one}, {2}}},
        {AMOVA_1G_1P_I, {{one}, {1}}},
        {AMOVA_1G_P_H, {{population({"A"}), population({"B"})}, {2}}},
        {AMOVA_1G_P_H, {{two, two, {}}, {3}}},
    };
    for (const auto& [design, layout] : cases) EXPECT_FALSE(Amova::analyse(design, layout, unit_distances));
}

TEST_F(Engine, PairSumsEqualTheSumOverAllPairsOfCopies) {
    constexpr int size = 9;
    const std::vector<double> triangles[] = {
        triangle_of(size, [](int, int) { return ran3(); }),
        triangle_of(size, [](int i, int j) { return i == j ? 0.0 : 2.5; }),
        triangle_of(size, [](int, int) { return 2.5; }),
    };
    const AmovaLayout layout = random_layout({4}, size, 12);
    std::vector<std::vector<HaplotypeCount>> counts;
    for (const GeneCopies& copies : layout.populations)
        counts.push_back(count_haplotypes({&copies, 1}, size));

    for (const std::vector<double>& triangle : triangles) {
        const auto distance = [&](int i, int j) {
            return triangle[std::max(i, j) * (std::max(i, j) + 1) / 2 + std::min(i, j)];
        };
        const DistanceView view(triangle.data(), size);
        const std::vector<double> matrix = view.fill_population_SSD_matrix(counts);
        for (int p = 0; p < 4; ++p) {
            for (int q = 0; q < 4; ++q) {
                const std::vector<int>& a = layout.populations[p].paired;
                const std::vector<int>& b = layout.populations[q].paired;
                double expected = 0.0;
                for (std::size_t i = 0; i < a.size(); ++i) {
                    for (std::size_t j = 0; j < (p == q ? i : b.size()); ++j)
                        expected += distance(a[i], b[j]);
                }
                EXPECT_NEAR(matrix[4 * p + q], expected, 1e-9);
                EXPECT_NEAR(
                    p == q ? view.ComputeWithinSSD(counts[p]) : view.ComputeBetweenSSD(counts[p], counts[q]),
                    expected, 1e-9);
            }
        }
    }
}

TEST_F(Engine, SquaredDifferencesGiveTheSumsOfANestedAnova) {
    const std::vector<double> triangle = triangle_of(8, [](int i, int j) { return (i - j) * (i - j); });
    const AmovaLayout layout = random_layout({2, 3, 1}, 8, 9);
    const auto squares_about_mean = [](std::span<const GeneCopies> populations) {
        double n = 0, sum = 0, squares = 0;
        for (const GeneCopies& copies : populations) {
            for (const int x : copies.paired) n += 1, sum += x, squares += x * x;
        }
        return squares - sum * sum / n;
    };
    double in_groups = 0, in_populations = 0, in_individuals = 0;
    for (const auto group : layout.groups()) in_groups += squares_about_mean(group);
    for (const GeneCopies& copies : layout.populations) {
        in_populations += squares_about_mean({&copies, 1});
        for (std::size_t i = 0; i < copies.paired.size(); i += 2) {
            in_individuals += 0.5 * std::pow(copies.paired[i] - copies.paired[i + 1], 2);
        }
    }
    EXPECT_THAT(Amova::analyse(AMOVA_G_P_I, layout, {triangle.data(), 8})->results().ssd,
                Pointwise(DoubleNear(1e-9),
                          {squares_about_mean(layout.populations) - in_groups, in_groups - in_populations,
                           in_populations - in_individuals, in_individuals}));
}

TEST_F(Engine, PopulationIndicesAgreeWithTheWhole) {
    const AmovaLayout layout{four_populations, {4}};
    const auto amova = Amova::analyse(AMOVA_1G_P_H, layout, unit_distances);
    double weighted = 0.0;
    for (int p = 0; p < 4; ++p) weighted += amova->population_FST()[p] * four_populations[p].size() / 24;
    EXPECT_NEAR(weighted, amova->results().index(FST), 1e-12);
    EXPECT_NEAR(*Amova::analyse(AMOVA_1G_P_I, layout, unit_distances)->population_FIS()[3], 4.0 / 7, 1e-12);
}

TEST_F(Engine, PValuesTendToTheExactOnes) {
    const GeneCopies a = population({"AA", "AA"});
    const GeneCopies b = population({"BB", "BB"});
    const struct {
        const AmovaDesign& design;
        AmovaLayout layout;
        FixationIndex index;
        double p_value;
    } cases[] = {
        {AMOVA_1G_P_H, {{a, b}, {2}}, FST, 1.0 / 35},
        {AMOVA_1G_P_H_Dipl, {{a, b}, {2}}, FST, 1.0 / 3},
        {AMOVA_1G_P_I, {{a, b}, {2}}, FST, 1.0 / 3},
        {AMOVA_1G_P_I, {{a, b}, {2}}, FIT, 3.0 / 35},
        {AMOVA_1G_P_I, {{a, b}, {2}}, FIS, 1.0},
        {AMOVA_1G_1P_I, {{population({"AA", "BB"})}, {1}}, FIS, 1.0 / 3},
        {AMOVA_G_P_I, {{a, a, b, b}, {2, 2}}, FCT, 1.0 / 3},
        {AMOVA_G_P_I, {{a, a, b, b}, {2, 2}}, FSC, 1.0},
        {AMOVA_G_P_H_Dipl, {{a, a, b, b}, {2, 2}}, FST, 6.0 / 70},
        {AMOVA_G_P_H_Dipl, {{a, b, a, b}, {2, 2}}, FSC, 1.0 / 9},
        // Individuals and single copies are dealt apart; in half of the deals they match.
        {AMOVA_1G_P_H_Dipl, {{population({"AA", "A"}), population({"BB", "B"})}, {2}}, FST, 1.0 / 2},
    };
    for (const auto& [design, layout, index, p_value] : cases) {
        const auto amova = Amova::analyse(design, layout, unit_distances);
        const PermutationTally tally =
            amova->test(design.tested_level(index), square_root_batches(10000)).tally;
        const double error = std::sqrt(p_value * (1 - p_value) / 10100);
        EXPECT_NEAR(tally.p_value(), p_value, 4 * error) << design.reporter << ' ' << name_of(index);
        EXPECT_NEAR(tally.standard_deviation(), error, 0.3 * error);
    }
}

TEST_F(Engine, MixingDrawsFromTheDistributionOfAllArrangements) {
    const std::vector<double> triangle = triangle_of(4, [](int i, int j) { return i == j ? 0.0 : ran3(); });
    const DistanceView distances(triangle.data(), 4);
    const AmovaLayout layout{{population({"BB", "A"}), population({"CB", "D"}), population({"AB"})}, {3}};
    const auto key = [](double variance) { return std::lround(1e8 * variance); };

    std::vector<int> copies;
    for (const GeneCopies& own : layout.populations)
        std::ranges::copy(all_copies(own), std::back_inserter(copies));
    std::ranges::sort(copies);
    std::map<long, double> exact;
    do {
        const auto slice = [&](int from, int to) {
            return GeneCopies{{}, {&copies[0] + from, &copies[0] + to}};
        };
        const AmovaLayout dealt{{slice(0, 3), slice(3, 6), slice(6, 8)}, {3}};
        exact[key(Amova::analyse(AMOVA_1G_P_H, dealt, distances)->results().variance[among_populations])] +=
            1.0 / 840;
    } while (std::ranges::next_permutation(copies).found);

    TestOptions options;
    options.keep_values = true;
    const std::vector<double> values = Amova::analyse(AMOVA_1G_P_H, layout, distances)
                                           ->test(among_populations, square_root_batches(40000), options)
                                           .values;
    std::map<long, double> drawn;
    for (const double value : values) drawn[key(value)] += 1.0 / values.size();
    ASSERT_EQ(drawn.size(), exact.size());
    for (const auto& [value, share] : exact) EXPECT_NEAR(drawn[value], share, 4.5 * std::sqrt(share / 40000));
}

TEST_F(Engine, EachRegroupingEqualsAFreshAnalysisOfItsGroups) {
    const std::vector<double> triangle =
        triangle_of(6, [](int i, int j) { return i == j ? 0.0 : 1e7 * ran3(); });
    const DistanceView distances(triangle.data(), 6);
    const AmovaLayout layout = random_layout({3, 1}, 6, 10);
    TestOptions options;
    options.keep_values = options.keep_groupings = true;
    const ComponentTest test =
        Amova::analyse(AMOVA_G_P_I, layout, distances)->test(among_groups, square_root_batches(100), options);

    ASSERT_EQ(test.values.size(), 110U);
    int observed_groupings = 0;
    for (int k = 0; k < 110; ++k) {
        AmovaLayout regrouped = layout;
        for (int p = 0; p < 4; ++p) regrouped.populations[p] = layout.populations[test.groupings[4 * k + p]];
        EXPECT_NEAR(test.values[k],
                    Amova::analyse(AMOVA_G_P_I, regrouped, distances)->results().variance[among_groups],
                    1e-6);
        observed_groupings += test.groupings[4 * k + 3] == 3;
    }
    EXPECT_DOUBLE_EQ(test.tally.fraction_equal(), observed_groupings / 110.0);
}

TEST_F(Engine, APopulationWithoutVariationIsNeverSignificant) {
    const AmovaLayout layout{{population({"AA", "AA"}), population({"AA", "BB"})}, {2}};
    const auto amova = Amova::analyse(AMOVA_1G_P_I, layout, unit_distances);
    TestOptions options;
    options.test_population_FIS = true;
    EXPECT_THAT(amova->population_FIS(), ElementsAre(std::nullopt, 1.0));
    EXPECT_THAT(amova->test(among_individuals, square_root_batches(10000), options).population_FIS_p_values,
                ElementsAre(1.0, DoubleNear(1.0 / 3, 0.02)));
}

TEST(ChooseDesign, FollowsTheDataAndTheStructure) {
    const struct {
        DesignOptions options;
        std::array<const AmovaDesign*, 3> designs;
    } cases[] = {
        {{false, false, true, true, false}, {nullptr, &AMOVA_1G_P_H, &AMOVA_G_P_H}},
        {{true, true, false, true, false}, {nullptr, &AMOVA_1G_P_H, &AMOVA_G_P_H}},
        {{true, true, true, false, true}, {&AMOVA_1G_1P_I, &AMOVA_1G_P_I, &AMOVA_G_P_I}},
        {{true, false, true, false, false}, {&AMOVA_1G_1P_I, &AMOVA_1G_P_I, &AMOVA_G_P_I}},
        {{true, false, false, false, false}, {nullptr, &AMOVA_1G_P_H_Dipl, &AMOVA_G_P_H_Dipl}},
        {{true, false, true, false, true}, {nullptr, &AMOVA_1G_P_H_Dipl, &AMOVA_G_P_H_Dipl}},
        {{true, false, true, true, false}, {nullptr, &AMOVA_1G_P_H_Recessive, &AMOVA_G_P_H_Recessive}},
    };
    for (const auto& [options, designs] : cases) {
        EXPECT_THAT(designs,
                    ElementsAre(choose_design(options, std::array{1}), choose_design(options, std::array{3}),
                                choose_design(options, std::array{1, 2})));
        EXPECT_EQ(choose_design(options, {}), nullptr);
    }
}

}  // namespace
}  // namespace korv
