#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/diploid_project.hpp"
#include "support/project_texts.hpp"
#include "support/run_project.hpp"

namespace korv::test {
namespace {

using testing::DoubleNear;
using testing::HasSubstr;
using testing::Not;
using testing::Pointwise;

/// Each sample is its name and its lines of "copies alleles".
using Haploids = std::vector<std::pair<std::string, std::vector<std::string>>>;

std::string haploid_project(const std::string& type, const Haploids& samples) {
    std::vector<test::SampleText> texts;
    int haplotypes = 0;
    for (const auto& [name, lines] : samples) {
        int size = 0;
        std::string data;
        for (const std::string& line : lines) {
            size += std::stoi(line);
            data += 'h' + std::to_string(++haplotypes) + ' ' + line + '\n';
        }
        texts.push_back({name, size, data});
    }
    const std::string separator = type == "DNA" ? "NONE" : "WHITESPACE";
    return test::project_of("GenotypicData=0\nDataType=" + type + "\nLocusSeparator=" + separator, texts);
}

std::string chapter(const ProgramRun& run) {
    const std::string_view text = text_after(run.text, "done within populations");
    return std::string(text.substr(0, text.rfind("-\n")));
}

/// The words that follow a row's label, one blank apart.
std::string row(std::string_view text, std::string_view title, std::string_view label) {
    const std::string_view rest = text_after(text_after(text, title), label);
    std::string words;
    for (const char character : rest.substr(0, rest.find('\n'))) {
        if (character != ' ' || (!words.empty() && words.back() != ' ')) words += character;
    }
    return words;
}

struct ExpectedRow {
    std::string_view title, label, cells;
};

void expect_rows(const ProgramRun& run, const std::vector<ExpectedRow>& rows) {
    const std::string text = chapter(run);
    for (const auto& [title, label, cells] : rows)
        EXPECT_EQ(row(text, title, label), cells) << title << ": " << label;
}

// The second locus is monomorphic in one sample and untyped in the other; the third is untyped in both.
const Haploids microsatellites{{"A&B<1>", {"1 100 98 ?", "1 120 98 ?"}}, {"C", {"1 110 ? ?", "1 140 ? ?"}}};

TEST(Summary, MicrosatelliteTablesHoldWithUntypedLoci) {
    const auto run =
        run_project(haploid_project("MICROSAT", microsatellites), "TaskNumber=1 AllowedLevelOfMissingData=1");
    expect_rows(run, {{"Basic properties", "No. of loci", "3 3 3.000 0.000"},
                      {"Basic properties", "No. of polym. loci", "1 1 1.000 0.000"},
                      {"Tot. Het.", "\n  Mean", "0.33333 0.33333 0.33333 0.00000 0.33333"},
                      {"stepwise", "\n     1", "N.A. N.A. N.A. N.A."},
                      {"stepwise", "\nMean H", "0.62500 0.62500 0.62500 0.00000"},
                      {"Tot. number", "\n     1", "2 2 2.000 0.000 4"},
                      {"Tot. number", "\n     2", "1 0 0.500 0.707 1"},
                      {"Tot. range", "\n     1", "20 30 25.000 7.071 40"},
                      {"Tot. range", "\n     2", "0 0 0.000 0.000 0"},
                      {"Tot. range", "\n     3", "0 0 0.000 0.000 0"},
                      {"Tot. range", "\n  Mean", "20.000 30.000 25.000 7.071 13.333"},
                      {"Williamson index", "\n     1", "0.09524 0.06452 0.07988 0.02172"},
                      {"modified index", "\n     1", "0.04878 0.04878 0.04878 0.00000"},
                      {"modified index", "\n  Mean", "0.34959 0.01626 0.18293 0.23570"}});
    for (const char* element : {"<sumExpHeterozygosity", "<sumThetaH", "<sumNumAlleles",
                                "<sumAllelicSizeRange", "<sumGWIndex", "<sumModGWIndex"}) {
        EXPECT_EQ(count_occurrences(run.document, element), 1) << element;
    }
}

TEST(Summary, ThetaFollowsTheMutationModelAndSkipsAbsentCells) {
    const Haploids samples{{"Eleven_long", {"3 10", "1 12"}}, {"B", {"4 10"}}};
    const std::string dashes = std::string(56, '-') + '\n';
    EXPECT_THAT(
        run_project(haploid_project("MICROSAT", samples), "TaskNumber=1 XMLOutput=0").text,
        HasSubstr("\nTheta(H) under the stepwise mutation model\n" + dashes +
                  "Locus#  Eleven_long            B        Mean        s.d.\n" + dashes +
                  "     1      1.50000         N.A.     1.50000     0.00000\n" + dashes + "Theta from\n" +
                  "Mean H      1.50000      0.00000     0.75000     1.06066\n" + dashes));
    expect_rows(run_project(haploid_project("STANDARD", samples), "TaskNumber=1"),
                {{"infinite-allele", "\n     1", "1.00000 0.00000 0.50000 0.70711"}});
}

TEST(Summary, GeneCopiesThatAllDifferGiveNoThetaAtAnySampleSize) {
    std::vector<std::string> lines{"1 1"};
    while (lines.size() < 30) {
        lines.push_back("1 " + std::to_string(lines.size() + 1));
        expect_rows(run_project(haploid_project("STANDARD", {{"A", lines}}), "TaskNumber=1"),
                    {{"infinite-allele", "\n     1", "N.A. N.A. N.A."},
                     {"infinite-allele", "\nMean H", "9999.00000 9999.00000 0.00000"}});
    }
}

TEST(Summary, GroupsLeaveNoTraceInThePopulationChapter) {
    const std::string project = diploid_project(four_populations(2), two_groups);
    const auto alone = run_project(project, "TaskNumber=1");
    const auto after_groups = run_project(project, "TaskNumber=1 ComputeSumStatsWithinGroups=1");
    EXPECT_EQ(chapter(alone), chapter(after_groups));
    EXPECT_THAT(after_groups.tree, HasSubstr("gr_comp_sum_het"));
    // 8 A, 11 B and 5 C at both levels.
    const double pooled = (24.0 * 24 - 64 - 121 - 25) / (24 * 23);
    EXPECT_NEAR(numbers_after(text_after(chapter(alone), "Tot. Het."), "\n     1").back(), pooled, 1e-5);
    EXPECT_NEAR(numbers_after(text_after(after_groups.text, "Tot. Het."), "\n     1").back(), pooled, 1e-5);
}

TEST(Summary, CountsSitesOfAnAlignment) {
    // Sites: shared, private to A (two of them), a fixed difference, a gap, an ambiguity, private to B.
    const std::string project =
        haploid_project("DNA", {{"A", {"1 AACAAAT", "1 GGAA-NT"}}, {"B", {"1 AACGAAT", "1 GACGAAC"}}});
    expect_rows(run_project(project, "TaskNumber=3"),
                {{"Basic properties", "No. of polym. loci", "3 2 2.500 0.707"},
                 {"Tot. number", "\n     4", "1 1 1.000 0.000 2"},
                 {"Tot. number", "\n     6", "1 1 1.000 0.000 2"},
                 {"indexes", "No. of transitions", "2 2 2.000 0.000"},
                 {"indexes", "No. of tv. sites", "1 0 0.500 0.707"},
                 {"indexes", "No. of subst. sites", "3 2 2.500 0.707 Total: 4"},
                 {"indexes", "No. private subst. sites", "2 1 1.500 0.707"},
                 {"indexes", "No. of indel sites", "1 0 0.500 0.707"},
                 {"indexes", " Pi", "4.000 2.000 3.00000 1.41421"}});
    expect_rows(run_project(project, "TaskNumber=2 TransitionWeight=0"),
                {{"indexes", "No. private subst. sites", "0 0 0.000 0.000"}});
}

TEST(Summary, TestsAndFitsShowTheSamplesOwnValuesOrNothing) {
    const auto run = run_project(
        haploid_project("DNA",
                        {{"A", {"4 AAAAAA", "3 AAAAGG", "2 CCAAAA", "1 CCTAAG"}}, {"B", {"5 AAAAAA"}}}),
        "TaskNumber=16839 ComputeTheta=7 EwensWattersonHomozygosityTest=1 NumIterationsNeutralityTests=100 "
        "NumSimulFuTest=100 MismatchDemogExp=1 MismatchSpatialExp=1 MismatchSpatialExpNumParams=3 "
        "NumBootExpDem=10");
    const std::string text = chapter(run);
    const auto first_cell = [&](std::string_view title, std::string_view label) {
        return number_after(text_after(text, title), label);
    };
    EXPECT_EQ(first_cell("Chakraborty", "Exp. no. of alleles"),
              number_after(run.text, "Exp. No. of alleles"));
    EXPECT_EQ(first_cell("Chakraborty", "P(k or more alleles)"),
              number_after(run.text, "P(k or more alleles)"));
    const double theta_pi = first_cell("Fu's FS", "Theta_pi");
    double expected_alleles = 0.0;
    for (int i = 0; i < 10; ++i) expected_alleles += theta_pi / (theta_pi + i);
    EXPECT_THAT((std::vector{theta_pi, first_cell("Fu's FS", "Exp. no. of alleles"),
                             first_cell("Ewens", "Observed F value")}),
                Pointwise(DoubleNear(1e-4), {(21 + 21 + 9 + 21 + 24) / 45.0, expected_alleles, 0.3}));

    // The monomorphic sample can be neither tested nor fitted.
    for (const auto& [title, label] : {std::pair{"Ewens", "Slatkin's exact test P-value"},
                                       {"Tajima", "D p-value"},
                                       {"Fu's FS", "FS p-value"},
                                       {"Demographic", " Tau"},
                                       {"Demographic", "Theta1 qt 5%"},
                                       {"Demographic", "Model (SSD) p-value"},
                                       {"Spatial", " M "}}) {
        EXPECT_THAT(row(text, title, label), testing::MatchesRegex("[0-9.e+]+ N.A. N.A. N.A.")) << label;
    }
}

/// Tajima's D by its closed form, Genetics 123:585 (1989).
double tajima_d(int n, double pi, double sites) {
    double a1 = 0.0, a2 = 0.0;
    for (int i = 1; i < n; ++i) {
        a1 += 1.0 / i;
        a2 += 1.0 / (i * i);
    }
    const double b1 = (n + 1) / (3.0 * (n - 1));
    const double b2 = 2.0 * (n * n + n + 3) / (9.0 * n * (n - 1));
    const double c1 = b1 - 1 / a1;
    const double c2 = b2 - (n + 2) / (a1 * n) + a2 / (a1 * a1);
    const double e1 = c1 / a1;
    const double e2 = c2 / (a1 * a1 + a2);
    return (pi - sites / a1) / std::sqrt(e1 * sites + e2 * sites * (sites - 1));
}

TEST(Summary, TajimasDIsMissingOnlyWhereItDoesNotExist) {
    const std::pair<std::string, std::vector<std::string>> three_copies{"A", {"2 AAAAAA", "1 CAAAAA"}},
        polymorphic{"B", {"3 AAAAAA", "2 CCAAAA", "1 CCTAAG"}}, monomorphic{"C", {"5 AAAAAA"}};
    // Sites 1 and 2 differ in 3 x 3 pairs, sites 3 and 6 in 1 x 5, of 15.
    const double d = tajima_d(6, 28 / 15.0, 4);
    const struct {
        Haploids samples;
        std::vector<std::optional<double>> cells;  // the samples', then the mean and the s.d.
    } cases[] = {
        {{three_copies, polymorphic, monomorphic}, {std::nullopt, d, 0.0, std::nullopt, std::nullopt}},
        {{polymorphic, monomorphic}, {d, 0.0, d / 2, std::abs(d) / std::sqrt(2.0)}},
    };
    for (const auto& [samples, cells] : cases) {
        const auto run =
            run_project(haploid_project("DNA", samples), "TaskNumber=64 NumIterationsNeutralityTests=10");
        std::istringstream words(row(chapter(run), "Tajima's D test", "Tajima's D"));
        std::vector<std::string> printed{std::istream_iterator<std::string>(words), {}};
        ASSERT_EQ(printed.size(), cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!cells[i]) {
                EXPECT_EQ(printed[i], "N.A.") << i;
            } else {
                EXPECT_NEAR(std::stod(printed[i]), *cells[i], 1e-5) << i;
            }
        }
    }
}

TEST(Summary, SectionsFollowTheTasksAndTheDataType) {
    const std::string frequencies = haploid_project("FREQUENCY", {{"A", {"3", "1"}}});
    const auto run = run_project(frequencies, "TaskNumber=1");
    expect_rows(run, {{"Tot. Het.", "\n  Mean", "0.50000 0.50000 0.00000 0.00000"}});
    EXPECT_THAT(chapter(run), Not(HasSubstr("\n  s.d.")));
    EXPECT_THAT(chapter(run), Not(HasSubstr("Theta(H)")));

    const std::string project = haploid_project("MICROSAT", microsatellites);
    EXPECT_THAT(run_project(project, "TaskNumber=386").tree,
                testing::AllOf(HasSubstr("Within-samples summary"), Not(HasSubstr("comp_sum_"))));
    EXPECT_THAT(run_project(project, "TaskNumber=1024").text, Not(HasSubstr("Summary of computations")));
}

TEST(Summary, ExportsFrequenciesAmongTypedCopiesInTextOrder) {
    const auto run =
        run_project(haploid_project("MICROSAT", {{"A&B", {"1 98 7", "2 100 7", "1 ? 7"}}, {"C", {"1 98 ?"}}}),
                    "TaskNumber=1 ComputeAllAlleleFreqs=1 AllowedLevelOfMissingData=1");
    EXPECT_EQ(run.file("p.res/PopNames.txt"), "Pop_1\tA&B\nPop_2\tC\n");
    EXPECT_EQ(run.files.at("AllAlleleFreqs.txt"),
              "Locus_1\t100\t0.66667\t0\t\nLocus_1\t98\t0.33333\t1\t\nLocus_1\t?\t0\t0\t\n"
              "Locus_2\t7\t1\t0\t\nLocus_2\t?\t0\t0\t\n");
    EXPECT_EQ(run.file("p.res/AllFreqLocus_1.txt"),
              "      Allele       Pop_1       Pop_2\n"
              "         100     0.66667     0.00000\n"
              "          98     0.33333     1.00000\n"
              "           ?     0.00000     0.00000\n");
}

}  // namespace
}  // namespace korv::test
