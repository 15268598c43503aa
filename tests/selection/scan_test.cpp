#include <gtest/gtest.h>

#include "core/random.hpp"
#include "selection/island_model.hpp"
#include "selection/null_distribution.hpp"
#include "support/diploid_project.hpp"

namespace korv {
namespace {

double mean_pair_time(const IslandModel& model, const SampleSizes& samples, int leaves, int first,
                      int second) {
    constexpr int replicates = 20000;
    StructuredCoalescent coalescent(model, samples);
    TTree tree(leaves);
    double sum = 0.0;
    for (int i = 0; i < replicates; ++i) {
        coalescent.build(tree);
        int a = first;
        for (int b = second; a != b;) (a < b ? a : b) = tree[std::min(a, b)].ancestor;
        sum += tree[a].time;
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

TEST(NullDistribution, TailsAreWholeOnBothSidesOfZero) {
    const NullDistribution null({{0.5, -0.2}, {0.5, 0.0}, {0.5, 0.3}, {0.5, 0.4}});
    EXPECT_DOUBLE_EQ(*null.calc_pvalue_from_sims(0.0, 0.5), 0.375);
    EXPECT_DOUBLE_EQ(*null.calc_pvalue_from_sims(-0.1, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(*null.calc_pvalue_from_sims(0.4, 0.5), 0.125);
    EXPECT_FALSE(null.calc_pvalue_from_sims(0.1, 0.4));
    EXPECT_NEAR(null.calc_null_quantiles(0.5)[3], 0.305, 0.01);
}

test::ProgramRun scan(const std::string& keys, const test::Files& files = {}, int loci = 10) {
    return test::run_project(test::diploid_project(test::four_populations(loci), test::two_groups),
                             "DetectSelectedLoci=1 NumberOfDemesForFDist2=10 TargetHetHighBound=1 " + keys,
                             files);
}

TEST(Scan, ReusedSimulationsSurvive) {
    std::string records = "FST\n";
    for (int h = 1; h < 50; ++h) {
        for (const char* fst : {"-1", "2", "2", "2"})
            records += fst + (" 0 " + std::to_string(h / 50.0)) + '\n';
    }
    const auto run = scan("UseSimFileForFDist2=1 SimFileNameForFDist2=p.res/fdist2_simOut.txt",
                          {{"p.res/fdist2_simOut.txt", records}});
    EXPECT_EQ(run.file("fdist2_simOut.txt"), records);
    EXPECT_EQ(test::count_occurrences(run.file("fdist2_ObsOut.txt"), "\t0.25\n"), 10);
}

TEST(Scan, SimulatesOrSaysWhyNot) {
    EXPECT_EQ(test::count_occurrences(scan("NumberOfSimsForFDist2=50").file("fdist2_simOut.txt"), "\n"), 51);
    EXPECT_NE(scan("").text.find("must be at least 1"), std::string::npos);
    EXPECT_NE(scan("", {}, 9).text.find("only 9 loci!"), std::string::npos);
}

TEST(Scan, SimulatedProjectsCanBeAnalysed) {
    const auto run = scan("", {{"simParamFile.txt", "t\n\n2\n\n12\n\n3\n\n5\n\n0.1\n\n0.1\n"}});
    EXPECT_EQ(run.file("sims.kvb"), "_sim1.kvp\n_sim2.kvp\n");
    const auto again = test::run_project(run.file("p_sim2.kvp"),
                                         "TaskNumber=512 LocByLocAMOVA=1 ComputeDistanceMatrixAMOVA=1");
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.text.find("Locus by locus AMOVA"), std::string::npos);
}

}  // namespace
}  // namespace korv
