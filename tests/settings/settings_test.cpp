#include "settings/settings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/scratch_folder.hpp"

namespace korv {
namespace {

class SettingsFile : public testing::Test {
protected:
    void read(const std::string& text) {
        test::write_file("a.kvs", text);
        options.read("a.kvs");
    }

    test::ScratchFolder folder;
    settings options;
};

TEST_F(SettingsFile, GivesEachKeyItsOwnLineInAnyOrder) {
    std::vector<std::string> lines = {"#DistanceMethod=5", "DistanceMethod = 1", "DistanceMethodAMOVA=3",
                                      "MismatchDistanceMethod=2"};
    do {
        std::string text = "GibbsEpsilonValue=0.5\r\nEpsilonValue=1e-7\r\n";
        for (const std::string& line : lines) text += "\n" + line;
        read(text);
        ASSERT_EQ(options.DistanceMethod, 1) << text;
        ASSERT_EQ(options.MismatchDistanceMethod, 2);
        ASSERT_EQ(options.DistanceMethodAMOVA, 3);
        ASSERT_EQ(options.EpsilonValue, 1e-7);
    } while (std::ranges::next_permutation(lines).found);
}

TEST_F(SettingsFile, FallsBackOnALineThatMentionsTheKeyButNotOnAnotherKeysLine) {
    read(
        "TaskNumber=\r\n1. TaskNumber=3\n2. TaskNumber=4\nGammaAValueAMOVA=0.4\n#MismatchGammaAValue=0.7\n"
        "SimFileNameForFDist2= NumPermMantel=9.txt\n");
    EXPECT_EQ(options.TaskNumber, 3);
    EXPECT_EQ(options.MismatchGammaAValue, 0.7);
    EXPECT_EQ(options.GammaAValue, 0.0);
    EXPECT_EQ(options.NumPermMantel, 0);
    EXPECT_EQ(options.SimFileNameForFDist2, " NumPermMantel=9.txt");
}

TEST_F(SettingsFile, ClearsAbsentKeysButCarriesOverThoseOfThePhaseEstimators) {
    read("GibbsBurnIn=500\nNumPermutationsAMOVA=7\nPrecProbPopDiff=0.01\nMismatchDemogExp=-1\n");
    EXPECT_EQ(options.PrecProbPopDiff, 0.01);
    EXPECT_TRUE(options.MismatchDemogExp);
    read("");
    EXPECT_EQ(options.GibbsBurnIn, 500);
    EXPECT_EQ(options.GibbsNumSamples, 2000);
    EXPECT_EQ(options.NumPermutationsAMOVA, 0);
    EXPECT_EQ(options.DeletionWeight, 0.0);
    EXPECT_FALSE(options.XMLOutput);
}

TEST_F(SettingsFile, LetsTheSecondKeyOfAFieldPrevail) {
    read("EMEstimHaplFreqs=0\nComputeAllHaplotypesEM=1\nPrintPopDistMat=1\nPrintHaplDistMat=0\n");
    EXPECT_TRUE(options.PrintHaplDistMat);
    EXPECT_FALSE(options.ComputeAllHaplotypesEM);
    read("ComputeAllHaplotypesEM=1\nPrintHaplDistMat=1\n");
    EXPECT_TRUE(options.PrintHaplDistMat);
    EXPECT_TRUE(options.ComputeAllHaplotypesEM);
}

}  // namespace
}  // namespace korv
