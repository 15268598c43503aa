#include <gmock/gmock.h>

#include <cmath>
#include <numeric>
#include <sstream>

#include "samples/redundant_haplotypes.hpp"
#include "support/project_texts.hpp"
#include "support/run_project.hpp"

namespace korv {
namespace {

using test::number_after;
using test::numbers_after;
using test::run_project;
using test::text_after;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string project(std::string_view profile, int size, std::string_view data) {
    return test::project_of(profile, {{"A&B", size, std::string(data) + '\n'}});
}

constexpr std::string_view standard = "DataType=STANDARD\nGenotypicData=0\nLocusSeparator=NONE";
constexpr std::string_view dna = "DataType=DNA\nGenotypicData=0\nLocusSeparator=NONE";

/// Five substitution sites with 3, 3, 3, 3 and 1 rare copies, and a gap in 2. "a" and "d" are the same
/// sequence.
const std::string sequences =
    project(dna, 12,
            "a 5 ACGTACGTACGTAAAACCGT\nb 3 GCGTATGTACCTAAAGCCGT\nc 2 ACGTACGTACGTAAAACC-T\n"
            "d 1 acgtacgtacgtaaaaccgt\ne 1 ACGTACGTACGTAAAACCGA");

const test::Files all_tables = {
    {"glbstreams.txt",
     "\n_GENE_DIVERSITY_\n_NUCLEOTIDE_COMPOSITION_\n_MOLECULAR_DIVERSITY_\n_THETA_\n_TAJIMA_\n_FU_FS_\n"}};

std::string row(const test::ProgramRun& run, const std::string& table) {
    return std::string(text_after(run.file(table), "\"A&B\"\t"));
}

/// The titles and the refusals of the sample's sections, in order.
std::string outline(const std::string& text) {
    constexpr std::pair<std::string_view, std::string_view> marks[] = {
        {"== Standard diversity", "standard"},
        {"== Molecular diversity", "molecular"},
        {"== Mismatch", "mismatch"},
        {"== Tajima's test", "tajima"},
        {"== Fu's Fs", "fu"},
        {"== Ewens-Watterson", "ewens"},
        {"== Chakraborty", "chakraborty"},
        {"for recessive data", "(recessive)"},
        {"in case of genotypic", "(phase)"},
        {"in case of FREQUENCY", "(frequency)"},
        {"not possible for standard", "(type)"},
        {"not possible for microsatellite", "(sizes)"}};
    std::istringstream lines(std::string(text_after(text, "== Sample : \tA&B")));
    std::string result;
    for (std::string line; std::getline(lines, line) && !line.starts_with("== Summary");) {
        for (const auto& [mark, word] : marks) {
            if (line.find(mark) != line.npos) result.append(result.empty() ? "" : " ").append(word);
        }
    }
    return result;
}

TEST(TestMethods, EachKindOfDataGetsItsSectionsAndRefusals) {
    const auto genotypes = [](std::string type, int phase) {
        return project("DataType=" + type +
                           "\nGenotypicData=1\nLocusSeparator=NONE\nGameticPhase=" + std::to_string(phase),
                       4, "i 2 10\n11\nj 2 00\n11");
    };
    const struct {
        std::string project;
        std::string keys;
        std::string_view expected;
    } cases[] = {
        {sequences, "", "standard molecular mismatch tajima fu ewens chakraborty"},
        {genotypes("RFLP", 1), "", "standard molecular mismatch tajima fu ewens chakraborty"},
        {genotypes("RFLP", 0), "", "standard molecular (phase) tajima (phase) fu (phase) (phase) (phase)"},
        {genotypes("MICROSAT", 0), "", "standard molecular (phase) tajima (sizes) fu (sizes)"},
        {genotypes("STANDARD", 1), "",
         "standard molecular mismatch tajima (type) fu (type) ewens chakraborty"},
        {genotypes("STANDARD", 0), "RecessiveAllelesEM=1",
         "standard (recessive) (recessive) (phase) tajima (type) fu (type) (phase) (phase)"},
        {project("DataType=FREQUENCY\nGenotypicData=0", 5, "a 3\nb 2"),
         "InferHaplotypeDefinitionFromDistanceMatrix=1",
         "standard molecular mismatch (frequency) tajima (type) fu (type) ewens chakraborty"}};
    for (const auto& [text, keys, expected] : cases) {
        const auto run = run_project(text, "TaskNumber=16839 ComputeTheta=15 " + keys);
        EXPECT_EQ(outline(run.text), expected);
        EXPECT_THAT(run.log, Not(HasSubstr("ERROR")));
        EXPECT_THAT(run.log, Not(HasSubstr("check_data")));
    }
    for (const char* keys : {"TaskNumber=2048", "TaskNumber=4096"}) {
        EXPECT_THAT(run_project(sequences, keys).text, Not(HasSubstr("== Sample")));
    }
}

TEST(TestMethods, PhasedGenotypesEndTheirStandardSectionWithHeterozygosity) {
    const auto genotypes = [](std::string_view kind) {
        return project("DataType=STANDARD\nLocusSeparator=NONE\n" + std::string(kind), 8,
                       "a 3 A\nA\nb 1 A\nB");
    };
    const std::string phased = genotypes("GenotypicData=1\nGameticPhase=1");
    const struct {
        std::string project;
        std::string keys;
        bool shown;
    } cases[] = {{phased, "XMLOutput=1", true},
                 {phased, "XMLOutput=0", true},
                 {genotypes("GenotypicData=1\nGameticPhase=0"), "XMLOutput=1", false},
                 {project(standard, 4, "a 3 A\nb 1 B"), "XMLOutput=1", false}};
    for (const auto& [text, keys, shown] : cases) {
        const std::string result = run_project(text, "TaskNumber=3 " + keys).text;
        const std::string_view section = text_after(result, "== Standard diversity indices");
        const std::string_view own = section.substr(0, section.find("== Molecular diversity"));
        if (!shown) {
            EXPECT_THAT(result, Not(HasSubstr("Heterozygotes"))) << keys;
            continue;
        }
        // Three homozygotes A/A and one A/B: 7 copies of A and one of B among 8.
        EXPECT_THAT(own, HasSubstr("(Standard deviation is for the sampling process)\n"
                                   "No. of Heterozygotes     : 1\nNo. of Homozygotes       : 3\n"))
            << keys;
        EXPECT_EQ(number_after(own, "Obs.Heter.               : "), 0.25) << keys;
        EXPECT_NEAR(number_after(own, "Exp.Heter.               : "), (1 - (49 + 1) / 64.0) * 8 / 7, 1e-12)
            << keys;
    }
}

TEST(TestMethods, MolecularDiversityOfStandardData) {
    const auto run = run_project(project(standard, 5, "a 3 1111111111\nb 2 2222111111"),
                                 "TaskNumber=2 ComputeTheta=2", all_tables);
    EXPECT_THAT(
        run.text,
        HasSubstr("No. of haplotypes                            : 2\n"
                  "\nAllowed level of missing data                : 5 %"
                  "\nNumber of polymorphic loci                   : 4"
                  "\nNumber of usable loci                        : 10\n\n"
                  "\nMean number of pairwise differences           :     2.400000 +/-     1.556732\n"
                  "\nAverage gene diversity over loci              :     0.240000 +/-     0.181989\n\n"
                  "(Standard deviations are for both sampling and stochastic processes)\n"
                  "\nUnable to compute theta(S) for standard data type \n"));
    EXPECT_EQ(row(run, "mold_div.sum"),
              "none\tnone\tnone\t0.050000\tnone\tnone\tnone\tnone\t4\t10\t10\t"
              "Pairwise differences\tnone\t2.400000\t0.240000\n");

    const auto large = run_project(project(standard, 200000, "a 100000 1\nb 100000 2"), "TaskNumber=6");
    EXPECT_NEAR(number_after(large.text, "Mean number of pairwise differences"), 0.500003, 1e-6);
    EXPECT_THAT(large.text, HasSubstr("       1 10000000000 "));
}

TEST(TestMethods, DnaStatisticsAgreeWithHandCalculation) {
    const auto run = run_project(
        sequences, "TaskNumber=16455 ComputeTheta=10 DistanceMethod=3 MismatchDistanceMethod=3", all_tables);
    const double substitutions = (4 * 3 * 9 + 11) / 66.0;
    const double pi = substitutions + 2 * 10 / 66.0;
    EXPECT_NEAR(number_after(run.text, "Mean number of pairwise differences "), pi, 1e-6);
    EXPECT_NEAR(number_after(run.text, "Mismatch observed mean"), pi, 1e-3);
    EXPECT_EQ(row(run, "gen_div.sum"), "12\t5\t20\t20\t6\t0.787879\n");
    EXPECT_EQ(row(run, "nucl_comp.sum"), "60\t50\t79\t49\t238\n");
    EXPECT_EQ(row(run, "mold_div.sum"),
              "1.000000\t1.000000\t1.000000\t0.050000\t3\t2\t5\t1\t6\t20\t20\t"
              "Pairwise difference\t0.000000\t2.106061\t0.105303\n");
    EXPECT_THAT(row(run, "theta.sum"), testing::StartsWith("N.A.\tN.A.\tN.A.\tN.A.\tN.A.\t1.655696\t"));

    // Tajima's constants for twelve gene copies.
    const double d = (substitutions - 5 / 3.019877) / std::sqrt(0.020796 * 5 + 0.004890 * 20);
    EXPECT_NEAR(number_after(text_after(run.text, "== Tajima"), "Tajima's D "), d, 1e-4);
    EXPECT_THAT(run.text, HasSubstr("Tajima's D p-value                           :         N.A.\n"));
    EXPECT_THAT(row(run, "tajima.sum"), testing::EndsWith("\tN.A.\tN.A.\t0\n"));

    // The number of alleles is a sum of Bernoulli variables.
    std::vector<double> alleles(13);
    alleles[0] = 1.0;
    for (int i = 0; i < 12; ++i) {
        for (int k = 12; k >= 0; --k)
            alleles[k] = (alleles[k] * i + (k > 0 ? alleles[k - 1] * pi : 0.0)) / (pi + i);
    }
    const double fewer = std::reduce(alleles.begin(), alleles.begin() + 5);
    EXPECT_NEAR(number_after(run.text, "\nFS "), std::log((1 - fewer) / fewer), 1e-5);
}

TEST(TestMethods, ASectionDoesNotDependOnTheOthers) {
    const std::string keys =
        " ComputeTheta=15 DistanceMethod=6 GammaAValue=0.7 MismatchDistanceMethod=1 "
        "NumIterationsNeutralityTests=10";
    const std::string together = run_project(sequences, "TaskNumber=16839" + keys).text;
    const std::pair<int, std::string_view> values[] = {
        {1, "Gene diversity  "},      {2, "Theta(Pi) :"}, {4, "Mismatch observed variance"},
        {64, "\nTajima's D "},        {16384, "\nFS "},   {128, "Observed F value "},
        {256, "P(k or more alleles)"}};
    for (const auto& [task, name] : values) {
        const std::string alone = run_project(sequences, "TaskNumber=" + std::to_string(task) + keys).text;
        EXPECT_EQ(number_after(alone, name), number_after(together, name)) << name;
    }
}

TEST(TestMethods, EachSectionTellsOfItsDistances) {
    const std::string saturated = project(dna, 4, "a 2 ACGT\nb 1 CATG\nc 1 ACGA");
    const auto corrected = run_project(saturated, "TaskNumber=6 DistanceMethod=1 MismatchDistanceMethod=1");
    EXPECT_THAT(std::string(text_after(corrected.text, "== Mismatch distribution")),
                HasSubstr("Uncorrected pairwise differences are used instead"));

    const auto plain = run_project(saturated, "TaskNumber=6 PrintMinSpannNetworkPop=1");
    EXPECT_THAT(plain.log,
                HasSubstr("\tComputing mismatch distribution...\n\t\tBeginning distance computations ...\n"));
}

TEST(TestMethods, TheMismatchTableHoldsEveryPair) {
    // 199 haplotypes are 2 apart, and one more is far from them all.
    std::string data;
    for (int i = 0; i < 200; ++i) {
        std::string alleles(240, '0');
        alleles.replace(i, i < 199 ? 1 : 40, i < 199 ? 1 : 40, '1');
        data += std::to_string(i) + " 1 " + alleles + '\n';
    }
    const auto run = run_project(project(standard, 200, data), "TaskNumber=4");
    const std::string_view table = text_after(run.text, "  ------   -----  ----------");
    EXPECT_EQ(numbers_after(table, "\n       2").at(0), 199 * 198 / 2);
    EXPECT_EQ(numbers_after(table, "\n      41").at(0), 199);

    const auto sizes =
        run_project(project("DataType=MICROSAT\nGenotypicData=0\nLocusSeparator=TAB", 2, "a 1 1\nb 1 2000"),
                    "TaskNumber=4 MismatchDistanceMethod=1");
    EXPECT_THAT(sizes.text, HasSubstr("Mismatch distribution cannot be computed \n"));
}

TEST(RedundantHaplotypes, AreListedAndMergedOnlyWhenAsked) {
    const auto listed = run_project(sequences, "TaskNumber=16385 EliminateRedondHaplodefs=1");
    EXPECT_THAT(listed.text, HasSubstr("\t\ta = d\n"));
    EXPECT_EQ(number_after(listed.text, "No. of alleles(unchecked)"), 5);

    const auto merged =
        run_project(sequences, "TaskNumber=16385 InferHaplotypeDefinitionFromDistanceMatrix=1");
    EXPECT_THAT(merged.text,
                HasSubstr("No. haplotypes           : 4\nNo. of original \nhaplotypes in sample     : 5\n"));
    EXPECT_EQ(number_after(merged.text, "Real no. of alleles"), 4);
}

TEST(RedundantHaplotypes, AChainIsSplitWhereItsEndsDiffer) {
    Haplo_DB haplotypes;
    for (const char* name : {"a", "b", "c"}) haplotypes.add(name);
    DistMat distances;
    distances.resize(3);
    haplotypes.associate_with2(distances);
    EXPECT_THAT(redundancy_classes(haplotypes, distances), ElementsAre(0, 0, 0));
    distances(0, 2) = 0.5;
    EXPECT_THAT(redundancy_classes(haplotypes, distances), ElementsAre(0, 0, 2));
}

TEST(ProjectDistances, ListTheUsableLociForAStructureAnalysis) {
    const auto run = run_project(
        project(standard, 20, "a 18 11111111111111111\nb 1 ?1?11111111111111\nc 1 ?2222222222222222"),
        "TaskNumber=1024 EliminateRedondHaplodefs=1");
    EXPECT_THAT(run.text, HasSubstr("\nNumber of usable loci for distance computation : 16"
                                    "\nAllowed level of missing data                  : 0.05"
                                    "\n\nList of usable loci :\n---------------------\n   2     3     4  "));
    EXPECT_THAT(run.text, HasSubstr("  16  \n  17  \n\nList of loci with too much missing data :\n" +
                                    std::string(41, '-') + "\n\n   1  \n\n"));
    EXPECT_THAT(run.file("MissDataPerLocus.txt"),
                testing::StartsWith("Locus#\tFreq. missing data\n1\t0.1\n2\t0\n3\t0.05\n"));
}

}  // namespace
}  // namespace korv
