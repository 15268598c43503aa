// Analyses must not disturb one another: every kind of data goes through all tasks at once, in every form of
// run.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "core/conversions.hpp"
#include "core/text.hpp"
#include "support/opened_project.hpp"
#include "support/run_project.hpp"
#include "support/scratch_folder.hpp"

namespace korv::test {
namespace {

constexpr int tasks[] = {0x1,   0x2,   0x4,   0x8,    0x10,   0x20,   0x40,   0x80,
                         0x100, 0x200, 0x400, 0x2000, 0x4000, 0x8000, 0x10000};
constexpr int all_tasks = 0x1E7FF;

const std::string exact_options =
    " ComputeStandardDiversityIndices=1 ComputeAllAlleleFreqs=1 ComputeTheta=15 MismatchDemogExp=1"
    " EwensWattersonHomozygosityTest=1 ComputeAllAllelesEM=1"
    " InitialConditionsEM=2 InitialCondEMLD=3 MaximumNumOfIterationsEM=5000 ComputeDvalues=1 HaplAMOVA=1"
    " IncludeIndividualLevel=1 PopSpecificFST=1 ComputeDistanceMatrixAMOVA=1 ComputePairwiseFST=1 "
    "PrintFstVals=1"
    " PrintConcestryCoeff=1 PrintSlatkinsDist=1 PrintMissIntermatchs=1 ";

const std::string random_options =
    " MismatchSpatialExp=1 MismatchSpatialExpNumParams=3"
    " NumBootExpDem=2 NumSimulFuTest=5 NumIterationsNeutralityTests=5 MakeHWExactTest=1 TypeOfTestHW=2"
    " MarkovChainStepsHW=100 MakeExactTestLD=1 MarkovChainStepsLD=3 SignificanceLevelLD=0.05 "
    "ComputeAllHaplotypesEM=1"
    " NumBootstrapReplicatesEM=2 NumInitCondBootstrapEM=1 GibbsInferGamPhase=1 GibbsBurnIn=20 "
    "GibbsNumSamples=3"
    " GibbsSamplingInterval=5 GibbsAlphaInitValue=0.01 GibbsEpsilonValue=0.01 LocByLocAMOVA=1 "
    "PopSpecificFIS=1"
    " NumPermutationsAMOVA=5 TestSignificancePairewiseFST=1 NumPermutationsFST=5 NumPermutPopDiff=100"
    " NumDememoPopDiff=100 PrintHistoPopDiff=1 NumPermMantel=5 DetectSelectedLoci=1 NumberOfSimsForFDist2=20"
    " NumberOfDemesForFDist2=10 TargetHetHighBound=1 EliminateRedondHaplodefs=1 PrintMinSpannNetworkPop=1 ";

const std::string every_batch_table =
    "\n_GENE_DIVERSITY_\n_NUCLEOTIDE_COMPOSITION_\n_MOLECULAR_DIVERSITY_\n_MISMATCH_\n_THETA_\n_LINKAGE_"
    "DISEQUILIBRIUM_\n_HARDY_WEINBERG_\n_TAJIMA_\n_FU_FS_\n_EWENS_WATTERSON_\n_CHAKRABORTY_\n_PAIRWISE_DIST_"
    "\n_AMOVA_RES_\n_DETECT_SELECTION_\n_ALLELE_FREQS_\n";

struct DataKind {
    std::string name;
    std::string profile;
    /// Each is a haplotype, or the two gametes of an individual.
    std::vector<std::string> types;
    std::string options = {};

    friend void PrintTo(const DataKind& kind, std::ostream* out) { *out << kind.name; }
};

const DataKind data_kinds[] = {
    {"dna", "DataType=DNA\nLocusSeparator=NONE", {"ACGTACG", "ACGTACA", "TCGCA-A", "TGGCTCG", "ACGTACG"}},
    {"rflp", "DataType=RFLP\nLocusSeparator=NONE", {"110100", "110101", "010011", "001011", "1?1111"}},
    {"frequency", "DataType=FREQUENCY", {"", "", "", "", ""}},
    {"phased",
     "GenotypicData=1\nGameticPhase=1",
     {"a x p\na x p", "a x p\nb y p", "b y q\nc y q", "c x q\na ? p", "b y p\nb y p"}},
    {"unphased",
     "GenotypicData=1\nDataType=MICROSAT",
     {"10 7\n10 7", "10 7\n12 7", "12 9\n12 9", "15 9\n12 9", "10 7\n10 9"}},
    {"recessive",
     "GenotypicData=1\nRecessiveData=1\nRecessiveAllele='null'",
     {"A B\nA B", "A null\nA null", "null B\nnull B", "null null\nnull null", "A B\nC B"},
     "RecessiveAllelesEM=1"},
};

/// Two groups of two samples, in which the five types have different counts.
std::string project_of(const DataKind& kind) {
    std::string text = "[[Samples]]\n";
    for (int s = 0; s < 4; ++s) {
        text += "SampleName=\"P" + std::to_string(s) + "\"\nSampleSize=15\nSampleData={\n";
        for (int t = 0; t < 5; ++t) {
            text +=
                't' + std::to_string(t) + ' ' + std::to_string(1 + (t + s) % 5) + ' ' + kind.types[t] + '\n';
        }
        text += "}\n";
    }
    const std::string labels = "{\n\"P0\"\n\"P1\"\n\"P2\"\n\"P3\"\n}\n";
    text +=
        "[[Structure]]\nStructureName=\"S\"\nNbGroups=2\nGroup={\"P0\" \"P1\"}\nGroup={\"P2\" \"P3\"}\n"
        "[[Mantel]]\nMatrixSize=4\nMatrixNumber=2\nYMatrix=\"fst\"\nYMatrixLabels=" +
        labels + "DistMatMantel={\n0\n1 0\n4 2 0\n7 5 3 0\n}\nUsedYMatrixLabels=" + labels;
    return project_file("NbSamples=4\n" + kind.profile, text);
}

/// Whether two words are the same, or the same number at different precisions: tables inherit theirs.
bool same_word(std::string_view first, std::string_view second) {
    const auto a = parse_double(first);
    const auto b = parse_double(second);
    if (!a || !b) return first == second;
    const auto last_digit = [](std::string_view word) {
        return contains(word, '.') ? std::pow(0.1, after(word, '.').size()) : 0.0;
    };
    return std::abs(*a - *b) <= 1.01 * std::max(last_digit(first), last_digit(second));
}

bool same_line(std::string_view first, std::string_view second) {
    while (!first.empty() || !second.empty()) {
        if (!same_word(pop_word(first), pop_word(second))) return false;
    }
    return true;
}

/// Whether a line holds a number, other than that of a message or the year of a citation.
bool holds_result(std::string_view line) {
    if (contains(line, " #[") || contains(line, "., ")) return false;
    while (!line.empty()) {
        if (parse_double(pop_word(line))) return true;
    }
    return false;
}

/// The first line with a number in the results `part` that `whole` does not hold in the same order.
std::string first_lost_line(std::string_view part, std::string_view whole) {
    part = part.substr(0, part.find("END OF RUN"));
    // Between the list of tasks and the first banner stand only settings.
    part = text_after(part, "Active Tasks");
    part.remove_prefix(std::min(part.find("====="), part.size()));
    while (!part.empty()) {
        const std::string_view line = pop_line(part);
        if (!holds_result(line)) continue;
        do {
            if (whole.empty()) return std::string(line);
        } while (!same_line(line, pop_line(whole)));
    }
    return {};
}

struct Variant {
    bool xml;
    bool group_level;
    bool second_in_batch;
};

/// The text of a run of all tasks, whose files are checked on the way.
std::string run_everything(const DataKind& kind, Variant variant, const std::string& options) {
    const ScratchFolder folder;
    write_file("first.kvp", project_of(data_kinds[kind.name == "dna" ? 3 : 0]));
    write_file("p.kvp", project_of(kind));
    write_file("kvl_run.kvs",
               settings_text(options + kind.options + " TaskNumber=" + std::to_string(all_tasks) +
                             " XMLOutput=" + std::to_string(variant.xml) +
                             " ComputeSumStatsWithinGroups=" + std::to_string(variant.group_level)));
    write_file("kvl_run.txt", std::string("\nrun\n") + (variant.second_in_batch ? "first.kvp\n0\n0\n" : "") +
                                  "p.kvp\n0\n0\n");
    write_file("glbstreams.txt", every_batch_table);
    const ProgramRun run = run_program({"run_silent"});
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(dead_links(run.tree, run.document), testing::IsEmpty());
    for (const auto& [name, content] : run.files) {
        for (const std::string_view bad : {" nan", "\tnan", "-nan", "0x0p", "0x1p", "0x1."}) {
            EXPECT_FALSE(contains(content, bad)) << bad << " in " << name;
        }
        if (!name.ends_with(".sum")) continue;
        EXPECT_TRUE(content.ends_with('\n')) << name;
        for (std::string_view rest = content; !rest.empty();) {
            EXPECT_LE(count_occurrences(pop_line(rest), ".kvp"), 1) << "glued rows in " << name;
        }
    }
    return run.text;
}

class AllTasks : public testing::TestWithParam<DataKind> {};

TEST_P(AllTasks, GiveTheNumbersOfEachTaskAlone) {
    const DataKind& kind = GetParam();
    std::vector<std::string> alone;
    for (const int task : tasks) {
        const auto run = run_project(project_of(kind),
                                     exact_options + kind.options + " TaskNumber=" + std::to_string(task));
        alone.push_back(run.text.substr(0, run.text.find("== Summary of computations")));
    }
    for (int bits = 0; bits < 8; ++bits) {
        const Variant variant{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        SCOPED_TRACE("variant " + std::to_string(bits));
        run_everything(kind, variant, exact_options + random_options);
        const std::string together = run_everything(kind, variant, exact_options);
        const std::string_view population_level = text_after(together, "INTRA-POPULATION LEVEL");
        for (std::size_t t = 0; t < alone.size(); ++t) {
            // The assignment test comes before the level's banner.
            EXPECT_EQ(first_lost_line(alone[t], tasks[t] == 0x8000 ? together : population_level), "")
                << "task " << tasks[t];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Data, AllTasks, testing::ValuesIn(data_kinds),
                         [](const auto& kind) { return kind.param.name; });

}  // namespace
}  // namespace korv::test
