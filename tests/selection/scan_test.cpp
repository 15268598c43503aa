#include <gmock/gmock.h>

#include <array>

#include "selection/null_distribution.hpp"
#include "support/diploid_project.hpp"

namespace korv {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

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

/// A locus all but fixed for other alleles in the two groups, a monomorphic one, and 28 of ordinary
/// differentiation.
std::string project_with_outlier() {
    std::vector<test::Diploids> samples{{"P1", {}}, {"P2", {}}, {"P3", {}}, {"P4", {}}};
    constexpr std::array homozygotes{6, 9, 12, 15};
    for (int p = 0; p < 4; ++p) {
        for (int i = 0; i < 20; ++i) {
            std::string& genotypes =
                samples[p].individuals.emplace_back((p < 2) == (i > 0) ? "AA AA" : "BB AA");
            for (int locus = 2; locus < 30; ++locus) genotypes += i < homozygotes[p] ? " AA" : " BB";
        }
    }
    return test::diploid_project(samples, test::two_groups);
}

TEST(Scan, FindsAPlantedOutlierAndNoOther) {
    for (const bool hierarchical : {false, true}) {
        const auto run = test::run_project(
            project_with_outlier(),
            "DetectSelectedLoci=1 NumberOfDemesForFDist2=30 NumberOfGroupsForFDist2=4 TargetHetLowBound=0.3 "
            "TargetHetHighBound=1 NumberOfSimsForFDist2=1500 UseHierarchicalIslandModel=" +
                std::to_string(hierarchical),
            {{"glbstreams.txt", "\n_DETECT_SELECTION_\n"}});
        EXPECT_THAT(run.file("fdist2_ObsOut.txt"),
                    HasSubstr(hierarchical ? "\n2\t0\t0\t-1\t0\t-1\n" : "\n2\t0\t0\t-1\n"));
        // Number, heterozygosity, FST and its P. The groups' gene copies differ with probability 0.95² +
        // 0.05².
        const auto row = test::numbers_after(run.file("fdist2_ObsOut.txt"), "bounds)\n");
        ASSERT_GE(row.size(), 4U);
        if (hierarchical) {
            EXPECT_NEAR(row[1], 0.905, 1e-3);
        }
        EXPECT_LT(row[3], 0.025);
        const std::string low_and_high = "(\t0){5}(\t[01]){3}\t1\t1";
        EXPECT_THAT(
            run.file("selectionDetection.sum"),
            ContainsRegex("p.kvp\t1500\t29" + low_and_high + (hierarchical ? low_and_high : "") + '\n'));
    }
}

TEST(Scan, SimulatesOrSaysWhyNot) {
    EXPECT_EQ(test::count_occurrences(scan("NumberOfSimsForFDist2=50").file("fdist2_simOut.txt"), "\n"), 51);
    EXPECT_NE(scan("").text.find("must be at least 1"), std::string::npos);
    EXPECT_NE(scan("", {}, 9).text.find("only 9 loci!"), std::string::npos);
}

TEST(Scan, TheQuantileTablesRuleOffTheirLevels) {
    const auto run = scan("NumberOfSimsForFDist2=50 UseHierarchicalIslandModel=1 NumberOfGroupsForFDist2=4");
    const std::string levels = "0.95        0.99\n    " + std::string(91, '-') + "\n";
    EXPECT_EQ(test::count_occurrences(run.text, levels), 2);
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
