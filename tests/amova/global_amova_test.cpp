#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "amova/null_distribution.hpp"
#include "support/diploid_project.hpp"
#include "support/scratch_folder.hpp"

namespace korv::test {
namespace {

using testing::ContainsRegex;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view phased = "DataType=STANDARD\nGameticPhase=1";

ProgramRun run_amova(const std::string& project, const std::string& keys) {
    return run_project(project, "TaskNumber=512 HaplAMOVA=1 ComputeDistanceMatrixAMOVA=1 " + keys,
                       with_summary);
}

/// Only the control file can ask for the null distributions.
ProgramRun run_keeping_distributions(const std::string& project, const std::string& keys) {
    write_file("p.kvp", project);
    write_file("kvl_run.kvs",
               settings_text("TaskNumber=512 HaplAMOVA=1 ComputeDistanceMatrixAMOVA=1 " + keys));
    write_file("kvl_run.txt", "\nuse_interf_settings\np.kvp\n0\n1\nend\n");
    return run_program({"run_silent"});
}

TEST(GlobalAmova, PrintsTheFourLevelTable) {
    const ProgramRun run =
        run_amova(diploid_project(four_populations(), two_groups), "IncludeIndividualLevel=1");
    EXPECT_THAT(run.text, HasSubstr("\nDistance method: Pairwise differences\n"));
    EXPECT_THAT(run.text, HasSubstr(R"(
----------------------------------------------------------------------
 Source of                  Sum of      Variance         Percentage
 variation      d.f.        squares     components       of variation
----------------------------------------------------------------------
 Among
 groups           1          1.739        0.09070 Va            23.06

 Among
 populations
 within
 groups           2          1.344        0.05007 Vb            12.73

 Among
 individuals
 within
 populations      8          3.042        0.12760 Vc            32.44
 Within
 individuals     12          1.500        0.12500 Vd            31.78
----------------------------------------------------------------------
 Total           23          7.625        0.39337
----------------------------------------------------------------------
 Fixation Indices
      FIS :      0.50515
      FSC :      0.16542
      FCT :      0.23058
      FIT :      0.68224
----------------------------------------------------------------------
)"));
    EXPECT_THAT(run.text, Not(HasSubstr("Significance tests")));
}

TEST(GlobalAmova, EachDesignHasItsIndicesTestsAndSummaryRow) {
    const struct {
        std::string project;
        std::string keys;
        std::string indices;
        std::string tests;
        std::string row;
    } cases[] = {
        {diploid_project(four_populations(), one_group, phased), "",
         " Fixation Index      FST :      0.37451\n", "Va and FST : P.rand. value > ",
         R"(3 20 0 0 0\.[0-9]+ 0\.227083 0 0 0\.3745[01][0-9] 0 0 0 12 P 0 0 0)"},
        {diploid_project(four_populations(), {{"P4"}}), "IncludeIndividualLevel=1",
         " Fixation Index     FIS :      0.57143\n", "Va and FIS : P.rand. value > ",
         R"(3 4 0 0 0\.166667 0\.125 0 0 0\.571429 0 0 0 12 P 0 0 0)"},
        {diploid_project(four_populations(), one_group), "IncludeIndividualLevel=1",
         "      FIS :      0.50515\n      FST :      0.30329\n      FIT :      0.65524\n",
         "Vb and FIS.*Va and FST.*Vc and FIT : P.rand. value < ",
         R"(3 8 12 0 P 0\.127604 0\.125 0 0\.6552[0-9]+ 0\.3032[0-9]+ 0\.5051[0-9]+ 0 12 P P P 0)"},
        {diploid_project(four_populations(), two_groups, phased), "",
         "      FSC :      0.25159\n      FST :      0.42323\n      FCT :      0.22934\n",
         "Vc and FST : P.rand. value < .*Vb and FSC.*Va and FCT",
         R"(1 2 20 0 P P 0\.227083 0 0\.2293[0-9]+ 0\.2515[0-9]+ 0\.4232[0-9]+ 0 12 P P P 0)"},
        {diploid_project(four_populations(), two_groups), "",
         "      FST :      0.42323\n      FSC :      0.25159\n      FCT :      0.22934\n",
         "Vc and FST.*Vb and FSC.*Va and FCT", "1 2 20 0 .*"},
        {diploid_project(four_populations(), two_groups), "IncludeIndividualLevel=1", "",
         "Vd and FIT : P.rand. value < .*Vc and FIS : .*Vb and FSC.*Va and FCT",
         R"(1 2 8 12 P P P 0\.125 0\.6822[0-9]+ 0\.2305[0-9]+ 0\.1654[0-9]+ 0\.5051[0-9]+ 12 P P P P)"},
    };
    for (const auto& [project, keys, indices, tests, row] : cases) {
        const ProgramRun run = run_amova(project, keys + " NumPermutationsAMOVA=10");
        EXPECT_THAT(run.text, HasSubstr(indices));
        EXPECT_THAT(run.text, ContainsRegex("\nSignificance tests .12 permutations.\n-{18}\n\n" + tests));
        std::string pattern = "p.kvp\t";
        for (const char c : row) pattern += c == ' ' ? "\t" : c == 'P' ? "[0-9.]+" : std::string(1, c);
        EXPECT_THAT(run.file("amovares.sum"), ContainsRegex(pattern + "\n$"));
    }
}

TEST(GlobalAmova, DataWithoutVariationGiveZerosAndCertainty) {
    const ProgramRun run = run_amova(
        diploid_project({{"a<b & c long", {"AA", "AA"}}, {"P2", {"AA", "AA"}}}, {{"a<b & c long", "P2"}}),
        "IncludeIndividualLevel=1 PopSpecificFIS=1 NumPermutationsAMOVA=100");
    EXPECT_THAT(
        run.text,
        HasSubstr(" populations      2          0.000        0.00000 Vb             0.00\n\n Within"));
    EXPECT_THAT(run.text, HasSubstr(R"(
Vc and FIT : P(rand. value < obs. value)  =  0.00000
             P(rand. value = obs. value)  =  1.00000
                                  P-value =  1.00000+-0.00000
)"));
    EXPECT_THAT(run.text, HasSubstr(R"(
-------------------------------------------------------
Population specific FIS indices (110 permutations)
-------------------------------------------------------
  Pop#          Name       FIS    P(Rand FIS>=Obs FIS)
-------------------------------------------------------
     1  a<b & c long  -9.99999            1.000000
     2            P2  -9.99999            1.000000
-------------------------------------------------------
)"));
    EXPECT_THAT(run.tree, ContainsRegex("FIS per pop.*_amova_POP_AMOVA_FIS"));
}

TEST(GlobalAmova, ListsEachPopulationsFST) {
    // The mean square among populations is 1.125, their own are 0.25 and 0, n is 4 and the variance 0.375.
    const ProgramRun run = run_amova(
        diploid_project({{"P1", {"AA", "AA"}}, {"P2", {"AB", "BB"}}}, {{"P2", "P1"}}), "PopSpecificFST=1");
    EXPECT_THAT(run.text, HasSubstr(R"(
-------------------------------
Population specific FST indices
--------------------------
  Pop#      Name      FST
--------------------------
     1        P2   0.58333
     2        P1   0.75000
--------------------------
)"));
}

TEST(GlobalAmova, KeepsTheNullDistributions) {
    const std::vector<Diploids> samples{
        {"P1", {"AA", "AA"}}, {"P2", {"BB", "BB"}}, {"P3", {"AA", "AA"}}, {"P4", {"BB", "BB"}}};
    const ScratchFolder folder;
    const ProgramRun run = run_keeping_distributions(diploid_project(samples, {{"P3", "P1"}, {"P4", "P2"}}),
                                                     "NumPermutationsAMOVA=1000 LocByLocAMOVA=1");
    const std::string va = run.file("p.va");
    EXPECT_THAT(
        va,
        ContainsRegex("^File creation time    ../../.... at ..:..:..\\)\n={47}\n\n"
                      "Number of permutations : 1023\nTime for computation   : [0-9]+ ms\n\n"
                      "Results : Va\n={12}\n\n\nList of populations:\n\n"
                      "   1 : P3\n   2 : P1\n   3 : P4\n   4 : P2\n\n\n\\[.,.],\\[.,.]\t\t-0.2500000000\n"));
    EXPECT_THAT(va, ContainsRegex("\\[(1,2|2,1|3,4|4,3)],\\[.,.]\t\t\\+0.5000000000\n$"));
    const int observed_groupings = count_occurrences(va, "+0.5000000000");
    EXPECT_EQ(observed_groupings + count_occurrences(va, "-0.2500000000"), 1023);
    EXPECT_NEAR(number_after(text_after(run.text, "Va and FCT"), "P-value ="), observed_groupings / 1023.0,
                1e-5);
    EXPECT_THAT(run.file("p.vb"), HasSubstr("Results : Vb\n============\n\n+0.0000000000\n"));
    EXPECT_EQ(count_occurrences(run.log, "\tResults in file : \""), 3);

    EXPECT_THAT(run.text,
                HasSubstr("=\n\n                  Va                  Vb                  Vc\n  -0.22917"));
    EXPECT_THAT(numbers_after(run.text, "  -0.22917"),
                ElementsAre(1023 - observed_groupings, 0, 0, testing::_, testing::_));
    EXPECT_THAT(run.text,
                HasSubstr("\nObserved  values:\n-----------------\nVa : 0.50000000\nVb : 0.00000000\n"));
}

TEST(GlobalAmova, AnUnwritableNullFileIsReportedAndTheTestsGoOn) {
    const ScratchFolder folder;
    write_file("p.res/p.vb/in_the_way", "");
    const ProgramRun run =
        run_keeping_distributions(diploid_project(four_populations(), two_groups), "NumPermutationsAMOVA=10");
    EXPECT_THAT(run.log, HasSubstr("missing file (Var B null distribution)"));
    EXPECT_EQ(count_occurrences(run.log, "Results in file"), 2);
    EXPECT_THAT(run.text, HasSubstr("Va and FCT"));
}

TEST(GlobalAmova, EndsTheSummaryRowWhenNothingIsComputed) {
    const std::vector<Diploids> singles{{"P1", {"AB"}}, {"P2", {"AA"}}};
    const struct {
        std::string project;
        std::string keys;
        int errors;
    } cases[] = {
        {diploid_project(four_populations(), {{"P1"}}), "", 0},
        {diploid_project(singles, {{"P1", "P2"}}), "IncludeIndividualLevel=1", 1},
    };
    for (const auto& [project, keys, errors] : cases) {
        const ProgramRun run = run_amova(project, keys + " NumPermutationsAMOVA=10");
        EXPECT_THAT(run.file("amovares.sum"), EndsWith("p.kvp\t\n"));
        EXPECT_EQ(count_occurrences(run.log, "ill-defined genetic structure"), errors);
        EXPECT_THAT(run.text, Not(HasSubstr("AMOVA design and results")));
    }
}

TEST(Histogram, CountsEveryValueHoweverItsBoundsAreRounded) {
    // In single precision 0.1 rounds upward and 0.7 downward.
    for (const double lowest : {0.1, 0.7}) {
        std::vector<double> values(16, lowest);
        values[3] = lowest + 0.3;
        values[4] = lowest + 0.4;
        EXPECT_THAT(build_histogram(values).counts, ElementsAre(14, 1, 1, 0));
    }
    EXPECT_THAT(build_histogram(std::vector(500, 0.1)).counts, testing::AllOf(testing::SizeIs(20), Each(0)));
}

}  // namespace
}  // namespace korv::test
