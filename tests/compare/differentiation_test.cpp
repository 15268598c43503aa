#include "compare/differentiation.hpp"

#include <gmock/gmock.h>

#include "compare/projects.hpp"
#include "core/random.hpp"
#include "support/run_project.hpp"

namespace korv::test {
namespace {

using testing::HasSubstr;

TEST(Differentiation, PairsUseTheirOwnClassesAndAddRepeatedEntries) {
    const std::vector<SampleClasses> samples{
        {{7, 5}, {3, 2}, {7, 3}}, {{3, 5}, {7, 1}}, {{9, 4}}, {{9, 2}}, {}};
    initialize_ran3(-1);
    const ExactResult result = test_differentiation(samples, {200000, 1000, 0.0});
    EXPECT_NEAR(result.pairs[1][0]->p_value, 0.03497, 0.004);  // Fisher's test of 8 2 / 1 5
    EXPECT_FALSE(result.pairs[3][2]);
    EXPECT_TRUE(result.not_possible);
    EXPECT_EQ(result.pairs[4][0]->p_value, 1.0);
}

TEST(Differentiation, StepsComeInWholeBatches) {
    struct Case {
        int asked;
        double precision;
        int pair_steps;
        int global_steps;
    };
    // No move is possible, so all batches agree, which ends the global test even at a precision of 0.
    const std::vector<SampleClasses> samples{{{0, 1}, {1, 1}}, {}};
    const Case cases[] = {{1000, 0, 20000, 6000},   {20000, 0, 20000, 15000},   {50000, 0, 50000, 15000},
                          {50001, 0, 50000, 30000}, {123456, 0, 120000, 30000}, {123456, 0.01, 30000, 30000}};
    for (const Case& c : cases) {
        const ExactResult result = test_differentiation(samples, {c.asked, 0, c.precision});
        EXPECT_EQ(result.pairs[1][0]->steps, c.pair_steps) << c.asked;
        EXPECT_EQ(result.global->steps, c.global_steps) << c.asked;
    }
}

TEST(Differentiation, Report) {
    const std::string project =
        microsat_project(haplotypic, {{"A", "a 30 10"}, {"B", "b 30 12"}, {"C", "b 30 12"}});
    const std::string keys =
        "TaskNumber=8192 NumDememoPopDiff=5000 SignLevelPopDiff=0.05 PrintHistoPopDiff=1 ";
    const ProgramRun run = run_project(project, keys + "NumPermutPopDiff=1000");
    for (const char* text :
         {"Exact P value = 0.00000 +- 0.00000  (6000 Markov steps done)", "Markov chain length : 1000 steps)",
          "                1                 2\n\n"
          "           2   0.00000+-0.0000\n"
          "           3   0.00000+-0.0000  -1.00000+-1.0000\n",
          "           2         +                   -\n", "\n|         2|         1|         1|\n",
          "absurde P-value of -1:"}) {
        EXPECT_THAT(run.text, HasSubstr(text));
    }
    EXPECT_THAT(run_project(project, keys + "NumPermutPopDiff=0").text,
                HasSubstr("Exact P value = -1.00000 +- 1.00000  (0 Markov steps done)"));
}

// The samples have one genotype, written in different phases.
TEST(Differentiation, PhaseTellsClassesApartOnlyWhenItIsKnown) {
    for (const auto& [profile, p_value] : {std::pair(phased, 0.0), {unphased, -1.0}}) {
        const ProgramRun run =
            run_project(microsat_project(profile, {{"A", "i 20 10 20\n12 22"}, {"B", "j 20 10 22\n12 20"}}),
                        "TaskNumber=8192 NumPermutPopDiff=1000 NumDememoPopDiff=5000");
        EXPECT_EQ(number_after(run.text, "Exact P value = "), p_value);
    }
}

}  // namespace
}  // namespace korv::test
