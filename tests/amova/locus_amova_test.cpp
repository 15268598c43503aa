#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "amova/locus_results.hpp"
#include "core/random.hpp"
#include "support/diploid_project.hpp"

namespace korv::test {
namespace {

using testing::ContainsRegex;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pointwise;

constexpr std::string_view over_loci = "Global AMOVA results as a weighted average over loci";

ProgramRun run_by_locus(const std::string& project, const std::string& keys) {
    return run_project(project, "TaskNumber=512 LocByLocAMOVA=1 ComputeDistanceMatrixAMOVA=1 " + keys,
                       with_summary);
}

std::vector<double> locus_row(const ProgramRun& run, int locus) {
    return numbers_after(text_after(run.text, "polymorphic loci only:"), "\n      " + std::to_string(locus));
}

TEST(LocusAmova, PrintsTheTablesOfOneGroup) {
    const std::vector<Diploids> samples{{"P<1", {"AA CC AB ??", "AA CC AB ??"}},
                                        {"P2", {"AB CC AA AB", "BB C? BB AB"}}};
    const ProgramRun run = run_by_locus(diploid_project(samples, {{"P<1", "P2"}}), "PopSpecificFST=1");
    EXPECT_THAT(run.text, HasSubstr(R"(
********************
Locus by locus AMOVA:
********************

Distance method for locus-by-locus analysis: Pairwise differences

)"));
    EXPECT_THAT(run.text,
                HasSubstr("List of loci with only one allele:\n----------------------------------\n\n2 \n"));
    EXPECT_THAT(run.log, HasSubstr("Population 'P<1' does not contain any data at locus #4.\n"));
    EXPECT_THAT(run.text, HasSubstr(R"(
       Among Populations:                                    Within Populations:                                 Fixation indices:
  Locus            SSD   d.f.             Va    % variation            SSD   d.f.             Vb    % variation       FST   P-value
      1        1.12500      1        0.25000       66.66667        0.75000      6        0.12500       33.33333   0.66667      N.A.
      3        0.00000      1       -0.08333      -33.33333        2.00000      6        0.33333      133.33333  -0.33333      N.A.


-----------------------------------------------------------------------
Population specific FST indices per polymorphic locus (absolute values)
-----------------------------------------
  Locus   Average FST       P<1        P2
-----------------------------------------
      1       0.66667   0.75000   0.58333
      3      -0.33333  -0.33333  -0.33333
-----------------------------------------
)"));
    EXPECT_THAT(run.text, HasSubstr("      1       0.66667    12.500   -12.500\n"
                                    "      3      -0.33333     0.000     0.000\n"));
    EXPECT_THAT(run.text, HasSubstr(R"(
AMOVA design and results (average over 2 loci):
----------------------------------------------------

------------------------------------------------------------------------
 Source of               Sum of           Variance            Percentage
 variation               squares          components          variation
------------------------------------------------------------------------
 Among
 populations               1.125             0.16667            26.66667

 Within
 populations               2.750             0.45833            73.33333
------------------------------------------------------------------------
 Total                     3.875             0.62500
------------------------------------------------------------------------


Average F-Statistics over all loci
 Fixation Indices
       FST :      0.26667

No permutations were done and significance levels cannot be reported
)"));
}

TEST(LocusAmova, TheSumOverLociRepeatsTheAnalysisOfWholeHaplotypes) {
    std::minstd_rand random(5);
    std::vector<Diploids> samples = four_populations(3);
    for (Diploids& sample : samples) {
        for (std::string& individual : sample.individuals) {
            for (char& allele : individual)
                allele = allele == ' ' ? ' ' : static_cast<char>('1' + random() % 5);
        }
    }
    for (const Groups& groups : {two_groups, one_group, Groups{{"P4"}}}) {
        for (const std::string keys :
             {"IncludeIndividualLevel=0", "IncludeIndividualLevel=1 DistanceMethodAMOVA=1"}) {
            if (groups[0].size() == 1 && keys.ends_with('0')) continue;
            const ProgramRun run = run_by_locus(
                diploid_project(samples, groups, "DataType=MICROSAT\nGameticPhase=0"), keys + " HaplAMOVA=1");
            const std::string_view whole = text_after(run.text, "AMOVA design and results :");
            const std::string_view sums = text_after(run.text, over_loci);
            const std::vector<double> total = numbers_after(whole, " Total");
            EXPECT_THAT(numbers_after(sums, " Total"),
                        Pointwise(DoubleNear(1e-3), {total.at(1), total.at(2)}));
            for (const std::string_view index : {"FIS :", "FST :", "FSC :", "FCT :", "FIT :"}) {
                if (sums.find(index) == std::string_view::npos) continue;
                EXPECT_NEAR(number_after(sums, index), number_after(whole, index), 1.1e-5) << keys << index;
            }
        }
    }
}

TEST(LocusAmova, BootstrapsFromSixLociOn) {
    const auto run_with = [](int loci) {
        return run_by_locus(diploid_project(four_populations(loci), two_groups), "IncludeIndividualLevel=1");
    };
    EXPECT_THAT(run_with(5).text, Not(HasSubstr("bootstrap")));
    const ProgramRun run = run_with(6);
    EXPECT_THAT(run.text, ContainsRegex("\nFCT bootstrap percentile values .over 20000 bootstraps.\n-{55}\n\n"
                                        " 0.05 %    : 0.23058\n.* 99.95 %   : 0.23058\n\n\n\n"
                                        "FIT bootstrap.*FIS bootstrap.*FSC bootstrap"));
    EXPECT_EQ(count_occurrences(run.text, ": 0.16542\n"), 17);
    EXPECT_THAT(run.tree, ContainsRegex("F-stat bootstraps.*_comp_sum_bootstrap"));
}

TEST(LocusAmova, TheBootstrapDrawsLociWithReplacement) {
    // With three loci of FST 1 and three of FST 0, a replicate is a binomial count of six, divided by six.
    initialize_ran3(-3);
    AMOVA_table table;
    table.design = &AMOVA_1G_P_H;
    table.locus_results.resize(6);
    for (int locus = 0; locus < 6; ++locus) {
        table.locus_results[locus].results.variance[locus < 3 ? Level::among_populations : Level::within] =
            1.0;
    }
    const std::vector<double> values = table.bootstrap_over_loci(20000).at(0);
    EXPECT_THAT(
        (std::array{values[200], values[500], values[2500], values[10000], values[19500], values[19800]}),
        Pointwise(DoubleNear(1e-12), {0.0, 1.0 / 6, 2.0 / 6, 0.5, 5.0 / 6, 1.0}));
}

TEST(LocusAmova, OneLocusHasTheSamePValuesOverLoci) {
    const ProgramRun run = run_by_locus(diploid_project(four_populations(), two_groups),
                                        "IncludeIndividualLevel=1 NumPermutationsAMOVA=500");
    const std::vector<double> row = locus_row(run, 1);
    ASSERT_EQ(row.size(), 24U);
    const auto p_value = [&](std::string_view test) {
        return number_after(text_after(run.text, test), "P-value =");
    };
    EXPECT_THAT(std::vector(row.begin() + 16, row.end()),
                ElementsAre(0.50515, p_value("Vc and FIS:  P"), 0.16542, p_value("Vb and FSC : P"), 0.23058,
                            p_value("Va and FCT : P"), 0.68224, p_value("Vd and FIT : P(rand. value < ")));
    EXPECT_THAT(run.file("amovares.sum"), ContainsRegex("p.kvp\t\t506(\t[0-9.]+){4}\n$"));
}

TEST(LocusAmova, LociArePermutedIndependently) {
    const std::vector<Diploids> samples{{"P1", {"AA AA", "AA AA"}}, {"P2", {"BB BB", "BB BB"}}};
    const ProgramRun run =
        run_by_locus(diploid_project(samples, {{"P1", "P2"}}), "NumPermutationsAMOVA=10000");
    EXPECT_NEAR(locus_row(run, 2).back(), 1.0 / 3, 0.04);
    EXPECT_NEAR(number_after(text_after(run.text, over_loci), "P-value ="), 1.0 / 9, 0.025);
}

TEST(LocusAmova, AHalfMissingGenotypeGivesOneCopyUnlessIndividualsAreALevel) {
    const std::string project = diploid_project(
        {{"P1", {"AA CC", "?A CC", "AB CC"}}, {"P2", {"BB CC", "B? CC", "BB CC"}}}, {{"P1", "P2"}});
    EXPECT_EQ(locus_row(run_by_locus(project, ""), 1).at(5), 8);
    const std::vector<double> row = locus_row(run_by_locus(project, "IncludeIndividualLevel=1"), 1);
    EXPECT_THAT((std::array{row.at(5), row.at(9)}), ElementsAre(2, 4));
}

TEST(LocusAmova, AFailedFirstLocusLeavesTheOtherTablesWhole) {
    const std::vector<Diploids> samples{{"P1", {"AB AA", "?? AA"}}, {"P2", {"AA AB", "?? BB"}}};
    const ProgramRun run = run_by_locus(diploid_project(samples, {{"P1", "P2"}}),
                                        "IncludeIndividualLevel=1 PopSpecificFIS=1 NumPermutationsAMOVA=10");
    EXPECT_EQ(count_occurrences(run.log, "ill-defined genetic structure"), 1);
    EXPECT_THAT(run.text, HasSubstr("(average over 2 loci)"));
    EXPECT_THAT(run.text, HasSubstr("Significance tests (12 permutations)"));
    EXPECT_THAT(run.text, ContainsRegex("-\n      2      +-?0.00000      N.A.  +-?0.00000\n-"));
    EXPECT_THAT(text_after(run.text, "compared to average FIS"), HasSubstr("0.00000      N.A.      N.A.\n"));
    EXPECT_THAT(run.file("amovares.sum"), ContainsRegex("p.kvp\t\n[^\t]*p.kvp\t\t12\t"));
}

TEST(LocusAmova, APopulationAtANegativeAverageIsNoNegativeZero) {
    // Alone in its group, the population's FIS is the locus's own: negative where heterozygotes abound.
    const std::vector<Diploids> samples{{"P1", {"AB AB", "AB AB", "AB AB", "AA BB"}}};
    const ProgramRun run =
        run_by_locus(diploid_project(samples, {{"P1"}}), "IncludeIndividualLevel=1 PopSpecificFIS=1");
    const std::string_view relative = text_after(run.text, "compared to average FIS");
    EXPECT_THAT(relative,
                ContainsRegex("\n      1      -0.[0-9]{5}     0.000\n      2      -0.[0-9]{5}     0.000\n"));
    EXPECT_THAT(relative, Not(HasSubstr("-0.000")));
}

TEST(LocusAmova, SaysSoWhenNoDesignFits) {
    const ProgramRun run = run_by_locus(diploid_project(four_populations(), {{"P4"}}), "PopSpecificFST=1");
    EXPECT_EQ(count_occurrences(run.text, "Invalid AMOVA case\n"), 2);
}

}  // namespace
}  // namespace korv::test
