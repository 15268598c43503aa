#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/random.hpp"
#include "equilibrium/chain_batches.hpp"
#include "equilibrium/genotype_chain.hpp"
#include "equilibrium/likelihood_ratio.hpp"
#include "support/made_up_phenotypes.hpp"
#include "support/opened_project.hpp"
#include "support/run_project.hpp"

namespace korv::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const Files linkage_tables{{"glbstreams.txt", "\n_LINKAGE_DISEQUILIBRIUM_\n"}};

/// Sums the probabilities of all tables with the same allele counts that are no more probable (Ann. Math.
/// Stat. 20:91, 1949).
double enumerated_p_value(const GenotypeTable& observed) {
    const auto weight = [](const GenotypeTable& table) {
        double product = 1.0;
        for (int x = 0; x < table.types; ++x) {
            for (int y = 0; y <= x; ++y)
                product *= std::pow(x == y ? 1 : 2, table(x, y)) / std::tgamma(table(x, y) + 1);
        }
        return product;
    };
    std::vector<int> left(observed.types);
    for (int x = 0; x < observed.types; ++x) {
        for (int y = 0; y <= x; ++y) left[x] += observed(x, y), left[y] += observed(x, y);
    }
    GenotypeTable table(observed.types);
    double all = 0.0;
    double extreme = 0.0;
    const std::function<void(int, int)> fill = [&](int x, int y) {
        if (x == table.types) {
            if (std::ranges::any_of(left, [](int copies) { return copies != 0; })) return;
            all += weight(table);
            if (weight(table) <= weight(observed) * (1 + 1e-9)) extreme += weight(table);
            return;
        }
        for (table(x, y) = 0; left[x] >= 0 && left[y] >= 0; ++table(x, y), --left[x], --left[y]) {
            y == x ? fill(x + 1, 0) : fill(x, y + 1);
        }
        left[x] += table(x, y);
        left[y] += table(x, y);
    };
    fill(0, 0);
    return extreme / all;
}

TEST(HardyWeinberg, TheChainAgreesWithEnumeration) {
    initialize_ran3(-1);
    const std::pair<int, std::vector<int>> cases[] = {
        {2, {6, 3, 5}}, {2, {0, 7, 0}}, {3, {3, 1, 2, 1, 4, 1}}, {4, {1, 2, 0, 0, 1, 2, 3, 0, 0, 1}}};
    for (const auto& [types, cells] : cases) {
        GenotypeTable table(types);
        table.cells = cells;
        GenotypeChain chain(table);
        const double exact = enumerated_p_value(table);
        EXPECT_NEAR(run_single_chain(chain, 500000, 1000).p_value, exact, 0.008) << types;
        EXPECT_NEAR(run_restarted(chain, square_root_batches(300000), 300, 0.0).p_value, exact, 0.008)
            << types;
    }
}

TEST(HardyWeinberg, PrintsLociAndHaplotypes) {
    const std::string project =
        project_file("GenotypicData=1\nGameticPhase=1",
                     one_sample("a 6 A x\nA x\nb 3 A x\nB x\nc 5 B x\nB x\nd 1 ? x\nC ?", 15));
    const auto run =
        run_project(project, "TaskNumber=32 MakeHWExactTest=1 MarkovChainStepsHW=200000 TypeOfTestHW=2");
    EXPECT_THAT(run.text,
                HasSubstr("Locus  #Genot       Obs.Het.     Exp.Het.   P-value     s.d.  Steps done\n"));
    EXPECT_THAT(numbers_after(run.text, "\n    1      14       0.21429      0.51587"),
                ElementsAre(DoubleNear(0.0403, 0.01), testing::_, 447 * 448));
    EXPECT_THAT(run.text, HasSubstr("\n    2   This locus is monomorphic: no test done.\n"));
    EXPECT_THAT(run.text, testing::ContainsRegex(
                              "P value : 0\\.00[0-9]{3} \\+/-    0\\.0[0-9]{4}       \\(200256 steps done"));

    const auto refused = run_project(project, "TaskNumber=32 MakeHWExactTest=1 MarkovChainStepsHW=0");
    EXPECT_THAT(refused.text, HasSubstr("MarkovChainStepsHW must be at least 1"));
}

TEST(ExactLinkage, BothChainsKeepTheTiesOfFishersTest) {
    const std::string project =
        project_file("", one_sample("a 5 A C\nb 2 A D\nc 3 B C\nd 6 B D\ne 9 ? C", 25));
    for (const auto& [length, steps] : {std::pair("100000", 316 * 317), {"100001", 6 * 20000}}) {
        const auto run =
            run_project(project, std::string("TaskNumber=16 MakeExactTestLD=1 MarkovChainStepsLD=") + length);
        EXPECT_NEAR(number_after(run.text, "Pair (0, 1) Exact P="), 0.3147, 0.025);
        EXPECT_THAT(run.text, HasSubstr(" (" + std::to_string(steps) + " Steps done)"));
    }
}

TEST(ExactLinkage, PrintsCoefficientsAndLinkedLoci) {
    // The third locus has one rare allele, on a copy that is missing at the first.
    const std::string project =
        project_file("", one_sample("a 30 A C x\nb 10 A D x\nc 10 <B C x\nd 50 <B D x\ne 1 ? D y", 101));
    const std::string keys =
        "TaskNumber=16 MakeExactTestLD=1 MarkovChainStepsLD=2000 SignificanceLevelLD=0.05";
    const auto run = run_project(project, keys + " ComputeDvalues=1", linkage_tables);
    EXPECT_THAT(run.text, HasSubstr("  Locus0\\Locus1|   C|   D|\n"
                                    "              A|  30|  10|   40\n"
                                    "             <B|  10|  50|   60\n"
                                    "               |  40|  60|\n"
                                    "  Total number of gametes : 100\n"));
    const auto first_row = [&](std::string_view title) {
        return numbers_after(text_after(run.text, title), "A|");
    };
    EXPECT_THAT(first_row("Expected table"), ElementsAre(16, 24));
    EXPECT_THAT(first_row("(D=pab-pa*pb)"), ElementsAre(0.14, -0.14));
    EXPECT_THAT(first_row("(D'=D/Dmax)"), ElementsAre(0.5833, -0.5833));
    EXPECT_THAT(first_row("(r2)"), ElementsAre(0.3403, 0.3403));
    EXPECT_THAT(first_row("Chi2="), ElementsAre(34.0278, 34.0278));
    EXPECT_THAT(run.text, HasSubstr("Pair (0, 2) Exact P=1  +-  0 (0 Steps done)"));
    EXPECT_THAT(run.file("ld_dis.xl"), HasSubstr("1\t1\t1\t0\t3\n2\t1\t1\t-1\t2\n"));
    EXPECT_THAT(run.file("ld_dis.xl"), HasSubstr("1\t50\t50\t0\t3\n2\t100\t100\t-1\t2\n"));
    EXPECT_THAT(run.file("l_d_val.sum"),
                HasSubstr("\"P\"\t0\t1\t   0.14\t  0.583\t  0.583\t  0.583\t   0.34\t   0.34\n"));
    EXPECT_EQ(count_occurrences(run.file("l_d_val.sum"), "\"P\""), 2);

    const auto without_values = run_project(project, keys, linkage_tables);
    EXPECT_THAT(without_values.file("l_d_val.sum"), Not(HasSubstr("\"P\"")));
}

TPhenotype individual(std::vector<AlleleCode> first, std::vector<AlleleCode> second, double count = 1) {
    return phenotype(count, std::move(first), std::move(second));
}

/// The statistic from the general EM, on both loci and on each.
double plain_statistic(const TPhenDB& phenotypes, const EmOptions& options) {
    const auto fit = [&](std::vector<int> loci) {
        return calc_ML_hapl_freq_hill95_LD(phenotypes, loci, options)->log_likelihood;
    };
    return 2 * (fit({0, 1}) - fit({0}) - fit({1}));
}

TEST(LikelihoodRatio, TheTwoLocusEmAgreesWithTheGeneralOne) {
    initialize_ran3(-2);
    const EmOptions options{.starts = 30, .max_iterations = 5000, .epsilon = 1e-9};
    for (int trial = 0; trial < 15; ++trial) {
        const auto gamete = [&] { return std::vector{1 + rand_int(2 + trial % 3), 1 + rand_int(3)}; };
        TPhenDB phenotypes;
        for (int i = 0; i < 25; ++i) phenotypes.push_back(individual(gamete(), gamete(), 0.5 * rand_int(6)));
        const LikelihoodRatioTest test = calc_link_dis_prob(phenotypes, {0, 1}, 0, options);
        EXPECT_NEAR(test.statistic(), plain_statistic(phenotypes, options), 1e-4);
        EXPECT_EQ(test.df, (1 + trial % 3) * 2);
    }
}

TEST(LikelihoodRatio, PermutationsAgreeWithEnumerationDespiteTies) {
    initialize_ran3(-3);
    const EmOptions options{.starts = 5, .max_iterations = 5000};
    TPhenDB phenotypes(8, individual({1, 1}, {1, 1}));
    phenotypes[0] = individual({2, 2}, {1, 1});
    phenotypes[1] = individual({2, 2}, {1, 1});
    phenotypes[2] = individual({1, 2}, {1, 2});
    const double observed = plain_statistic(phenotypes, options);
    const LikelihoodRatioTest test = calc_link_dis_prob(phenotypes, {0, 1}, 10000, options);

    std::vector<AlleleCode> copies(16, 1);
    copies[14] = copies[15] = 2;
    double all = 0;
    double extreme = 0;
    do {
        for (int i = 0; i < 16; ++i) phenotypes[i / 2].gametes[i % 2].alleles[0] = copies[i];
        ++all;
        extreme += plain_statistic(phenotypes, options) > observed - 1e-4;
    } while (std::ranges::next_permutation(copies).found);
    EXPECT_NEAR(test.exact.p_value, extreme / all, 0.015);
    EXPECT_EQ(test.exact.steps, 100 * 101);
}

TEST(LikelihoodRatio, CountsBelowOneArePermutedToo) {
    initialize_ran3(-4);
    const TPhenDB hardly_linked{individual({1, 1}, {1, 1}, 0.5), individual({1, 2}, {1, 2}, 0.5),
                                individual({2, 1}, {2, 1}, 0.5), individual({2, 2}, {2, 2}, 0.5),
                                individual({1, 1}, {1, 1}, 0.5)};
    EXPECT_GT(calc_link_dis_prob(hardly_linked, {0, 1}, 100, {}).exact.p_value, 0.5);
}

TEST(LikelihoodRatio, IsRefusedWhenTheEmWouldNotRun) {
    const std::string project = project_file("GenotypicData=1", one_sample("a 2 A C\nB D", 2));
    for (const auto& [given, absent] : {std::pair("InitialCondEMLD=2", "MaximumNumOfIterationsEM"),
                                        {"MaximumNumOfIterationsEM=100", "InitialCondEMLD"}}) {
        const auto run = run_project(project, std::string("TaskNumber=16 MarkovChainStepsLD=10 ") + given);
        EXPECT_THAT(run.text, HasSubstr(std::string("NOT TESTED....\n") + absent + " must be at least 1"));
        EXPECT_THAT(run.text, Not(HasSubstr("Chi-square")));
    }
}

TEST(LikelihoodRatio, DominantLociInEquilibriumShowNoLinkage) {
    const auto run_counts = [](std::string_view lines) {
        return run_project(
            project_file("GenotypicData=1\nRecessiveData=1\nRecessiveAllele='null'", one_sample(lines, 160)),
            "TaskNumber=16 MakeExactTestLD=1 MarkovChainStepsLD=100 InitialCondEMLD=2 "
            "RecessiveAllelesEM=1 MaximumNumOfIterationsEM=5000");
    };
    const auto free =
        run_counts("a 90 A B\nA B\nb 30 A null\nA null\nc 30 null B\nnull B\nd 10 null null\nnull null");
    EXPECT_NEAR(number_after(free.text, "LnLHood LE :"), 2 * (120 * std::log(0.75) + 40 * std::log(0.25)),
                1e-3);
    EXPECT_NEAR(number_after(free.text, "Chi-square test value="), 0, 1e-3);
    EXPECT_EQ(number_after(free.text, "Exact P="), 1);
    const auto linked = run_counts("a 120 A B\nA B\nd 40 null null\nnull null");
    EXPECT_EQ(number_after(linked.text, "Exact P="), 0);
}

TEST(LikelihoodRatio, PrintsEveryPairAndTheHistogram) {
    const auto run =
        run_project(project_file("GenotypicData=1", one_sample("a 15 A C x\nA C x\nb 15 B D x\nB D x", 30)),
                    "TaskNumber=16 MakeExactTestLD=1 MarkovChainStepsLD=1000 InitialCondEMLD=2 "
                    "MaximumNumOfIterationsEM=1000 "
                    "SignificanceLevelLD=0.05 PrintFlagHistogramLD=1");
    // 60 ln(1/2) against 120 ln(1/2).
    EXPECT_THAT(run.text,
                HasSubstr("Pair(0, 1)\n          LnLHood LD :  -41.58883          LnLHood LE :  -83.17766\n"
                          "          Exact P=  0.00000  +-   0.00000 (1023 permutations done)     "
                          "Chi-square test value=83.17766 (P =  0.00000,  1 d.f.)\n"));
    EXPECT_THAT(
        run.text,
        HasSubstr("(0 permutations done)     Chi-square test value= 0.00000 (P =  1.00000,  0 d.f.)"));
    EXPECT_THAT(run.file("ld_dis.xl"), HasSubstr("Polymorphic Locus\n0\t1\t1\n1\t1\t1\n2\t0\t0\n"));
}

}  // namespace
}  // namespace korv::test
