#include <gmock/gmock.h>

#include <cmath>

#include "compare/projects.hpp"
#include "support/run_project.hpp"

namespace korv::test {
namespace {

using testing::DoubleNear;
using testing::HasSubstr;
using testing::Not;
using testing::Pointwise;

const std::string mantel_task = "TaskNumber=65536 ";

std::string section(const std::string& kind, const std::string& labels,
                    const std::vector<std::string>& matrices, const std::string& used) {
    std::string text = "[[Mantel]]\nYMatrix=\"" + kind +
                       "\"\nMatrixSize=" + std::to_string(count_occurrences(labels, " ") + 1) +
                       "\nMatrixNumber=" + std::to_string(matrices.size() + (kind != "custom")) +
                       "\nYMatrixLabels={" + labels + "}\n";
    for (const std::string& matrix : matrices) text += "DistMatMantel={\n" + matrix + "\n}\n";
    return text + "UsedYMatrixLabels={" + used + "}\n";
}

const std::string three_rows = "0\n1 0\n2 3 0";

TEST(MantelReport, EachKindTransformsTheFstsOfTheUsedLabels) {
    // The row of C, whose FSTs with A and B are 2/3 and 0.
    const std::pair<std::string, std::vector<double>> cases[] = {
        {"fst", {0, 2 / 3., 0}},
        {"log_fst", {0, std::log(2 / 3.), -1e7}},
        {"slatkinlinearfst", {0, 2, 0}},
        {"log_slatkinlinearfst", {0, std::log(2), -1e7}},
        {"nm", {0, 0.25, -1e7}}};
    for (const auto& [kind, row] : cases) {
        const ProgramRun run = run_project(
            three_samples + section(kind, "A \"B&b\" C", {three_rows}, "C A \"B&b\""), mantel_task);
        EXPECT_THAT(numbers_after(run.text, "  X1={\n"), testing::ElementsAre(0, 2, 3));
        EXPECT_THAT(numbers_after(run.text, "  Y (" + kind + ")={\n"), Pointwise(DoubleNear(1e-4), row))
            << kind;
        EXPECT_THAT(run.text, Not(HasSubstr("Significance testing")));
    }
}

// Y is 1, 2, 3 and X1 is 1, 3, 2: three of the six orders give at least the observed correlation.
TEST(MantelReport, SimpleTest) {
    const ProgramRun run =
        run_project(three_samples + section("custom", "x y z", {three_rows, "0\n1 0\n3 2 0"}, "x y z"),
                    mantel_task + "NumPermMantel=20000");
    EXPECT_THAT(run.text, HasSubstr("\nMean value Y                       : 2.000000"
                                    "\nSums of squares Y                  : 2.000000"
                                    "\nMean value  X1                     : 2.000000"
                                    "\nSums of squares X1                 : 2.000000"
                                    "\nZY1                                : 13.000000"
                                    "\nSum of products (SP(Y,X1))         : 1.000000"
                                    "\n\nRegression coefficient (bY1)     : 0.500000"
                                    "\n\nCorrelation coefficient (rY1)    : 0.500000"
                                    "\n\nDetermination of Y by X1(%)      : 0.250000\n\n"
                                    "\n\nSignificance testing (20000 permutations for Mantel test)\n"));
    EXPECT_NEAR(number_after(run.text, "P(rY1 rand >= rY1 obs)            : "), 0.5, 0.025);
    EXPECT_NEAR(number_after(run.text, "No. of equal rand rY1             : "), 20000 / 3.0, 500);
}

TEST(MantelReport, PartialTestOnCollinearMatrices) {
    const std::string x = three_rows + "\n4 5 6 0";
    const ProgramRun run =
        run_project(three_samples + section("custom", "w x y z", {three_rows + "\n9 1 1 0", x, x}, "w x y z"),
                    mantel_task + "NumPermMantel=10");
    for (const char* line :
         {"Correlation coefficient (r12)     : 1.000000", "Z12                               : 91.000000",
          "Partial correlation  (rY1_2)      : N.A.", "Unexplained variance of Y (%)     : N.A.",
          "P(rY2_1 rand >= rY2_1 obs)        : N.A."}) {
        EXPECT_THAT(run.text, HasSubstr(line));
    }
}

TEST(MantelReport, SaysWhyThereIsNoTest) {
    const std::string genotypes =
        microsat_project(unphased, {{"A", "i 2 10\n12"}, {"B", "j 2 12\n12"}, {"C", "k 2 10\n10"}});
    const std::pair<ProgramRun, const char*> cases[] = {
        {run_project(genotypes + section("fst", "A B D", {three_rows}, "A B D"), mantel_task),
         "Label(s) not found"},
        {run_project(genotypes + section("fst", "A B C", {three_rows, three_rows}, "A B C"), mantel_task),
         "   \"C\"\nThe minimum size of matrices is 4"},
        {run_project(genotypes + section("fst", "A B C", {three_rows}, "A B C"),
                     mantel_task + "ComputeConventionalFST=1 PrintFstVals=1 ComputeDeltaMuSqr=1"),
         "SKIPPING THE MANTEL TEST"}};
    for (const auto& [run, reason] : cases) {
        EXPECT_THAT(run.text, HasSubstr(reason));
        EXPECT_THAT(run.text, Not(HasSubstr("List of matrices")));
        EXPECT_THAT(run.text, Not(HasSubstr("Population pairwise FSTs")));
    }
}

}  // namespace
}  // namespace korv::test
