#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/diploid_project.hpp"

namespace korv::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

/// Two samples of sequences, with `sections` between the heading of the data and the samples.
std::string dna_project(const std::string& sections = "", const Groups& groups = {{"P1", "P2"}}) {
    return "[Profile]\nTitle=\"a&b\"\nNbSamples=2\nDataType=DNA\nGenotypicData=0\nLocusSeparator=NONE\n[Data]"
           "\n" +
           sections +
           "[[Samples]]\n"
           "SampleName=\"P1\"\nSampleSize=4\nSampleData={\nh<1 3 AAAA\nh2 1 AAAG\n}\n"
           "SampleName=\"P2\"\nSampleSize=4\nSampleData={\nh2 1 AAAG\nh3 3 AGGG\n}\n" +
           structure_section(groups);
}

std::string user_matrix(const std::string& labels, const std::string& name = "MatrixName=\"m\"") {
    return "[[DistanceMatrix]]\n" + name + "\nMatrixSize=3\nMatrixData={\n" + labels + "\n0\n2 0\n2 1 0\n}\n";
}

TEST(GeneticStructure, UsesTheDistancesThatTheSettingsName) {
    // The within and total sums of squares are 9/4 and 45/8, 3/2 and 21/8, and 3 and 33/8.
    const struct {
        std::string project;
        std::string keys;
        double fst;
    } cases[] = {
        {dna_project(), "ComputeDistanceMatrixAMOVA=1", 2.0 / 3},
        {dna_project(), "ComputeDistanceMatrixAMOVA=1 IncludeIndividualLevel=1", 2.0 / 3},
        {dna_project(), "ComputeConventionalFST=1", 7.0 / 15},
        {dna_project(user_matrix("h2 h<1 h3")), "ComputeDistanceMatrixAMOVA=0", 5.0 / 21},
        {dna_project(user_matrix("h2 h<1 h3")),
         "ComputeDistanceMatrixAMOVA=0 LocByLocAMOVA=1 ComputeSumStatsWithinGroups=1", 5.0 / 21},
        {dna_project(user_matrix("h2 h<1 h3", "MatrixName=m")), "ComputeDistanceMatrixAMOVA=0", 5.0 / 21},
    };
    for (const auto& [project, keys, fst] : cases) {
        const ProgramRun run = run_project(project, "TaskNumber=512 HaplAMOVA=1 " + keys);
        EXPECT_NEAR(number_after(run.text, "Fixation Index      FST :"), fst, 1e-5) << keys;
    }
}

TEST(GeneticStructure, AMatrixThatLacksAHaplotypeIsNotUsed) {
    const ProgramRun run = run_project(dna_project(user_matrix("h2 h9 h3")),
                                       "TaskNumber=512 HaplAMOVA=1 ComputeDistanceMatrixAMOVA=0");
    EXPECT_THAT(run.log, HasSubstr("haplotype list incompatible with distance matrix"));
    EXPECT_THAT(run.text, Not(HasSubstr("AMOVA ANALYSIS")));
}

TEST(GeneticStructure, SingleSitesAreNeverCorrected) {
    const ProgramRun run = run_project(
        dna_project(), "TaskNumber=512 LocByLocAMOVA=1 ComputeDistanceMatrixAMOVA=1 DistanceMethodAMOVA=2");
    EXPECT_THAT(run.text, HasSubstr("locus-by-locus analysis: Pairwise difference\n"));
    EXPECT_NEAR(number_after(run.text, "       FST :"), 2.0 / 3, 1e-5);
}

TEST(GeneticStructure, PrintsTheComputedMatrixAndItsNetwork) {
    const ProgramRun run = run_project(dna_project(user_matrix("h2 h<1 h3")),
                                       "TaskNumber=512 HaplAMOVA=1 ComputeDistanceMatrixAMOVA=1 "
                                       "PrintDistanceMatrix=1 PrintMinSpannNetworkGlob=1");
    EXPECT_THAT(run.text,
                HasSubstr("AMOVA computations: a&b\n\n     Distance method: Pairwise difference\n\n"));
    EXPECT_THAT(run.text, ContainsRegex("h<1[ \t]+h2[ \t]+h3.*   3.00000   2.00000   0.00000"));
    EXPECT_THAT(run.text, HasSubstr("Ext_Id  \tFreq.\nh<1\t3\tAAAA\nh2\t2\tAAAG\nh3\t3\tAGGG\n"));
    EXPECT_THAT(run.text, HasSubstr("MINIMUM SPANNING TREE between        3 OTUs"));
    EXPECT_THAT(run.tree, ContainsRegex("samp=pop.*_pop_amova_dm.*_pop_glob_spann.*_pop_amova"));
}

TEST(GeneticStructure, LogsEachStepOnceOnLinesOfItsOwn) {
    const std::string mantel =
        "[[Mantel]]\nYMatrix=\"custom\"\nMatrixSize=3\nMatrixNumber=2\nYMatrixLabels={x y z}\n"
        "DistMatMantel={\n0\n1 0\n2 3 0\n}\nDistMatMantel={\n0\n1 0\n3 2 0\n}\nUsedYMatrixLabels={x y z}\n";
    const std::string f_statistics = "\t\tComputing F statistics \\.\\.\\.\n";
    const std::string pairwise = "\tComputing pairwise Fst's \\.\\.\\. \n";
    const std::string mantel_test = "\nStarting 10 permutations \\.\\.\\.\n\ndone in [0-9]+ms\n";
    const std::string done = "done ! \\([0-9]+ ms\\)\n";
    const std::string end_of_run = "\n/{68}\nEND OF RUN";
    const std::pair<std::string, std::string> cases[] = {
        {"TaskNumber=65536", pairwise + mantel_test + '\t' + done + end_of_run},
        {"TaskNumber=65536 HaplAMOVA=1",
         f_statistics + pairwise + mantel_test + '\t' + done + "\t\t" + done + end_of_run},
        {"TaskNumber=1024 ComputePairwiseFST=1",
         pairwise + "\n[0-9]+ ms to compute pairwise differences\n\n" +
             "All FST distances have been computed and written to file\n\n\t" + done + end_of_run},
        {"TaskNumber=512 HaplAMOVA=1", f_statistics + "\t\t" + done + end_of_run},
    };
    for (const auto& [keys, log] : cases) {
        const ProgramRun run =
            run_project(dna_project() + mantel, "ComputeDistanceMatrixAMOVA=1 NumPermMantel=10 " + keys);
        EXPECT_THAT(run.log, ContainsRegex(log)) << keys;
    }
}

TEST(GeneticStructure, AnalysesThePooledGroupsFirst) {
    const ProgramRun run =
        run_project(diploid_project(four_populations(), two_groups),
                    "TaskNumber=512 HaplAMOVA=1 LocByLocAMOVA=1 ComputeDistanceMatrixAMOVA=1 "
                    "ComputeSumStatsWithinGroups=1 IncludeIndividualLevel=1 PopSpecificFIS=1");
    EXPECT_THAT(run.tree,
                ContainsRegex("samp=group.*_gr_amova.*GR_AMOVA_FIS.*gr_Loc_by_Loc_AMOVA.*LBL_GR_AMOVA_FIS"
                              ".*samp=pop.*_pop_amova.*POP_AMOVA_FIS.*pop_Loc_by_Loc.*LBL_POP_AMOVA_FIS"));
    // The sum of squares among the pools is that among the groups.
    EXPECT_THAT(
        run.text,
        ContainsRegex("\n populations      1          1.739 .*\n groups           1          1.739 "));
    EXPECT_EQ(count_occurrences(run.text, "FCT :      0.23058"), 2);
}

TEST(GeneticStructure, RefusesFStatisticsButStillRunsTheExactTests) {
    const ProgramRun run =
        run_project(diploid_project(four_populations(), two_groups),
                    "TaskNumber=9728 HaplAMOVA=1 ComputePairwiseFST=1 ComputeConventionalFST=1");
    for (const std::string& text : {run.text, run.log}) {
        EXPECT_THAT(text, HasSubstr("not possible with unknown gametic phase data.\nSKIPPING COMPUTATION"));
    }
    EXPECT_THAT(run.text, Not(HasSubstr("GENETIC STRUCTURE ANALYSIS")));
    EXPECT_THAT(run.tree, HasSubstr("_pop_exct_tests"));

    const ProgramRun recessive = run_project(
        diploid_project(four_populations(), two_groups, "DataType=STANDARD\nGameticPhase=0\nRecessiveData=1"),
        "TaskNumber=512 HaplAMOVA=1 LocByLocAMOVA=1");
    EXPECT_THAT(recessive.text, HasSubstr("not implemented yet with recessive data, sorry\n"));
    EXPECT_THAT(recessive.text, Not(HasSubstr("Locus by locus")));
}

}  // namespace
}  // namespace korv::test
