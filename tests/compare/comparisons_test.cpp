#include <gmock/gmock.h>

#include "compare/projects.hpp"
#include "support/run_project.hpp"

namespace korv::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

const std::string pairwise = "TaskNumber=1024 ComputeDistanceMatrixAMOVA=1 ";
const std::string all_tables =
    pairwise +
    "ComputePairwiseFST=1 PrintFstVals=1 PrintMissIntermatchs=1 ComputeDeltaMuSqr=1 "
    "UnequalPopSizeDiv=1 PrintConcestryCoeff=1 PrintSlatkinsDist=1 ";
const Files with_summaries{{"glbstreams.txt", "\n_PAIRWISE_DIST_\n"}};

/// What follows the title of a table and the rule under it.
std::string table(const ProgramRun& run, std::string_view title) {
    return std::string(text_after(text_after(text_after(run.text, "== Comparisons"), title), "-\n\n"));
}

TEST(Comparisons, TablesOfAWorkedExample) {
    const ProgramRun run = run_project(three_samples, all_tables + "XMLOutput=0", with_summaries);
    EXPECT_THAT(run.text, HasSubstr("-----  \t---------------\n  1:\tA\n  2:\tB&b\n  3:\tC\n"));
    EXPECT_THAT(table(run, "Population pairwise FSTs"),
                StartsWith("\nDistance method: No. of different alleles (FST)\n"
                           "                     1         2         3\n"
                           "           1   0.00000\n"
                           "           2   0.20000   0.00000\n"
                           "           3   0.66667   0.00000   0.00000\n"));
    EXPECT_THAT(run.text, HasSubstr("                       1          2          3\n"
                                    "            1    0.50000    0.62500    0.75000\n"
                                    "            2    0.12500    0.50000    0.25000\n"
                                    "            3    0.50000    0.00000    0.00000\n"));
    EXPECT_THAT(table(run, "Delta mu-square"),
                HasSubstr("\n                 3         2.25000         0.25000         0.00000\n"));
    EXPECT_THAT(table(run, "tau values"),
                HasSubstr("\n            3    0.00000         *    0.00000         *    0.00000         \n"));
    EXPECT_THAT(table(run, "coancestry"), HasSubstr("\n            2    0.22314   -0.00000\n"));
    EXPECT_THAT(table(run, "Slatkin linearized"), HasSubstr("\n            2    0.25000    0.00000\n"));
    EXPECT_THAT(table(run, "M values"), HasSubstr("\n            1\n"
                                                  "            2    2.00000\n"
                                                  "            3    0.25000        inf\n"));

    const std::pair<const char*, const char*> records[] = {
        {"pairdist.sum", "0\t\n0.2\t0\t\n0.666667\t0\t0\t\n\n"},
        {"FSTdist.sum", "0\t0.2\t0\t0.666667\t0\t0\t\n"},
        {"VCompdist.sum", "0\t0\t0.0625\t0.3125\t0\t0\t0.25\t0.375\t0\t0\t0\t0\t\n"},
        {"pairdiff.sum", "0.5\t0.625\t0.75\t\n0.125\t0.5\t0.25\t\n0.5\t0\t0\t\n\n"},
        {"coanst_c.sum", "0\t0.223144\t0\t1.09861\t0\t0\t\n"},
        {"slatkin.sum", "0\t0.25\t0\t2\t0\t0\t\n"},
        {"NM_value.sum", "2\t0.25\tinf\t\n"}};
    for (const auto& [file, record] : records) {
        EXPECT_THAT(run.file(file), EndsWith(std::string("p.kvp\"\t") + record)) << file;
    }
}

TEST(Comparisons, NumbersThatFillTheirCellsStayApart) {
    const ProgramRun run =
        run_project(microsat_project(haplotypic, {{"A", "a 1 100\nb 1 300"}, {"B", "c 2 500"}}),
                    "TaskNumber=1024 PrintMissIntermatchs=1 DistanceMethodAMOVA=1");
    EXPECT_THAT(run.text, HasSubstr("            1 40000.00000 100000.00000\n"
                                    "            2 80000.00000    0.00000\n"));
}

TEST(Comparisons, TablesOfPValues) {
    const std::string project =
        microsat_project(haplotypic, {{"A", "a 20 10"}, {"B", "b 20 12"}, {"C", "b 2 12"}});
    const ProgramRun run =
        run_project(project, all_tables + "NumPermutationsFST=100 FSTSignifLevel=0.5", with_summaries);
    EXPECT_THAT(table(run, "FST P values"), StartsWith("Number of permutations : 110\n"));
    EXPECT_THAT(run.text, HasSubstr("                       1                 2                 3\n"
                                    "           1           *\n"
                                    "           2   0.00000+-0.0000           *\n"));
    EXPECT_THAT(run.text, HasSubstr("   0.99099+-0.0030           *\n"));
    EXPECT_THAT(run.text, HasSubstr("Significance Level=0.5000\n"));
    EXPECT_THAT(run.text, HasSubstr("\n           2         +                   -\n"));
    EXPECT_THAT(table(run, "PXY P value"), StartsWith("                         1           2\n\n"
                                                      "             2     0.00000\n"));
    EXPECT_THAT(table(run, "theta0 P values"), HasSubstr("         N.A.\n"));
    EXPECT_THAT(run.file("pairdist.sum"), HasSubstr("\np-Values matrix : No of permutations : 110\n\n0\t\n"));
    EXPECT_THAT(run.file("tau_uneq.sum"), HasSubstr("p.kvp\"\t0\t0\t0\t0\t0\t0\t\n\n"));
}

TEST(Comparisons, SamplesAreNumberedInStructureOrderAndFstIsComputedForItsTableAlone) {
    const std::string structure = "[[Structure]]\nNbGroups=1\nGroup={\n\"C\"\n\"A\"\n}\n";
    const ProgramRun run = run_project(three_samples + structure, pairwise + "PrintFstVals=1");
    EXPECT_THAT(run.text, HasSubstr("  1:\tC\n  2:\tA\n  3:\tB&b\n"));
    EXPECT_THAT(run.text, HasSubstr("           3   0.00000   0.20000   0.00000\n"));
}

// Of the 70 ways to deal out eight gene copies 2 separate the alleles; of the 6 ways for four individuals, 2.
TEST(Comparisons, IndividualsStayWholeOnlyWhenThePhaseIsUnknown) {
    for (const auto& [profile, p_value] : {std::pair(phased, 2.0 / 70), {unphased, 2.0 / 6}}) {
        const ProgramRun run =
            run_project(microsat_project(profile, {{"A", "i 2 10\n10"}, {"B", "j 2 12\n12"}}),
                        pairwise + "ComputePairwiseFST=1 PrintFstVals=1 NumPermutationsFST=20000");
        EXPECT_NEAR(number_after(table(run, "FST P values"), "*\n           2"), p_value, 0.025);
    }
}

TEST(Comparisons, RefusalsLeaveNoTables) {
    const ProgramRun empty =  // half an individual is none
        run_project(microsat_project(unphased, {{"A", "i 2 10\n12"}, {"B", "j 0.5 12\n12"}}), all_tables);
    EXPECT_THAT(empty.log, HasSubstr("no degrees of freedom left"));
    EXPECT_THAT(empty.text, Not(HasSubstr("== Comparisons")));

    const std::string genotypes = microsat_project(unphased, {{"A", "i 2 10\n12"}, {"B", "j 2 12\n12"}});
    const ProgramRun recessive = run_project(genotypes, all_tables + "RecessiveAllelesEM=1");
    EXPECT_THAT(recessive.text, HasSubstr("Population pairwise FSTs not possible with recessive Data\n"));
    EXPECT_THAT(recessive.text, Not(HasSubstr("== Comparisons")));
}

}  // namespace
}  // namespace korv::test
