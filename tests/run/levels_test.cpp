#include <gmock/gmock.h>

#include "core/conversions.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "support/opened_project.hpp"
#include "support/run_project.hpp"
#include "support/scratch_folder.hpp"

namespace korv::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Four samples of one kind of data. The first two share a haplotype or a genotype.
struct DataSet {
    std::string profile;
    std::array<std::string, 4> samples;
    /// The first two in one.
    std::string merged;
};

DataSet genotypes(const std::string& profile) {
    const std::string first = "i 2 10 11\n12 11\nj 1 10 13\n10 13\n";
    const std::string second = "k 1 10 11\n12 11\nl 2 14 13\n12 13\n";
    return {"GenotypicData=1\n" + profile,
            {first, second, "m 2 15 11\n14 11\nn 1 10 13\n15 12", "o 3 16 12\n10 11"},
            first + second};
}

const DataSet data_sets[] = {
    {"DataType=DNA\nLocusSeparator=NONE",
     {"a 2 ACGT\nb 1 ACGA", "c 2 TCGA\na 1", "d 2 TCCA\nb 1", "e 2 GGGG\nc 1"},
     "a 3 ACGT\nb 1 ACGA\nc 2 TCGA"},
    {"DataType=FREQUENCY", {"a 2\nb 1", "c 2\na 1", "d 2\nb 1", "e 2\nc 1"}, "a 3\nb 1\nc 2"},
    genotypes("DataType=STANDARD\nGameticPhase=1"),
    genotypes("DataType=MICROSAT\nGameticPhase=0"),
};

/// The groups are {P0, P1} and {P2}; P3 is in none.
std::string grouped_project(const DataSet& data) {
    std::vector<SampleText> samples;
    for (int s = 0; s < 4; ++s) samples.push_back({'P' + std::to_string(s), 3, data.samples[s] + '\n'});
    return project_file("NbSamples=4\n" + data.profile,
                        samples_section(samples) + structure_section({{"P0", "P1"}, {"P2"}}));
}

std::string between(std::string_view text, std::string_view first, std::string_view last) {
    const std::string_view rest = text_after(text, first);
    return std::string(rest.substr(0, rest.find(last)));
}

/// The words of the text. Numbers are rounded, because a table inherits its precision from earlier writers;
/// messages are left out, because their numbers run on through a batch.
std::string content(const std::string& text) {
    std::string words;
    for (std::string_view rest = text; !rest.empty();) {
        std::string_view line = pop_line(rest);
        if (contains(line, " #[")) continue;
        for (std::string_view word; !(word = pop_word(line)).empty(); words += ' ') {
            const auto number = parse_double(word);
            words += number ? fixed_text(*number, 3) : std::string(word);
        }
        words += '\n';
    }
    return words;
}

std::string population_level(std::string_view text) {
    return content(between(text, "INTRA-POPULATION LEVEL", "END OF RUN"));
}

// Analyses without random numbers. The task numbers below include Hardy-Weinberg, which the checks switch off
// for haplotypes and which must stay off.
const std::string exact_tasks =
    "ComputeTheta=15 HaplAMOVA=1 LocByLocAMOVA=1 ComputePairwiseFST=1 PrintFstVals=1 PrintDistanceMatrix=1 ";

TEST(Levels, TheGroupLevelLeavesNoTraceOnThePopulationLevel) {
    for (const DataSet& data : data_sets) {
        // With diversity indices unphased genotypes are converted before the first level; without, by each.
        for (const std::string tasks : {"TaskNumber=1571", "TaskNumber=1576"}) {
            SCOPED_TRACE(data.profile + tasks);
            const auto alone = run_project(grouped_project(data), exact_tasks + tasks);
            const auto both =
                run_project(grouped_project(data), exact_tasks + tasks + " ComputeSumStatsWithinGroups=1");
            EXPECT_THAT(both.text, HasSubstr("INTRA-GROUP LEVEL"));
            EXPECT_THAT(alone.text, Not(HasSubstr("INTRA-GROUP LEVEL")));
            EXPECT_EQ(population_level(both.text), population_level(alone.text));
        }
    }
}

TEST(Levels, APoolIsAnalysedLikeASampleMergedByHand) {
    for (const DataSet& data : data_sets) {
        SCOPED_TRACE(data.profile);
        const std::string keys = "TaskNumber=3 ComputeTheta=15 ";
        const auto pooled = run_project(grouped_project(data), keys + "ComputeSumStatsWithinGroups=1");
        const std::string samples =
            samples_section({{"Group1", 6, data.merged + '\n'}, {"Group2", 3, data.samples[2] + '\n'}});
        const auto merged = run_project(project_file("NbSamples=2\n" + data.profile, samples), keys);
        EXPECT_EQ(between(pooled.text, ": (Group1)", "Group2"), between(merged.text, ": (Group1)", "Group2"));
    }
}

TEST(Levels, ResultsDoNotDependOnTheProjectsRunBefore) {
    const std::string keys = exact_tasks + "TaskNumber=1571 ComputeSumStatsWithinGroups=1";
    const ScratchFolder folder;
    write_file("kvl_run.kvs", settings_text(keys));
    std::string control = "\nrun\n";
    for (std::size_t i = 0; i < std::size(data_sets); ++i) {
        write_file(std::to_string(i) + ".kvp", grouped_project(data_sets[i]));
        control += std::to_string(i) + ".kvp\n0\n0\n";
    }
    write_file("kvl_run.txt", control + "end\n");
    const auto batch = run_program({});
    for (std::size_t i = 0; i < std::size(data_sets); ++i) {
        const std::string name = std::to_string(i);
        const std::string text = visible_text(batch.file(name + ".res/" + name + ".xml"));
        EXPECT_EQ(number_after(text, "RUN NUMBER"), i + 1);
        EXPECT_EQ(population_level(text),
                  population_level(run_project(grouped_project(data_sets[i]), keys).text));
    }
}

TEST(Levels, WhatNeedsGroupsIsSkippedWithoutThem) {
    const auto run = run_project(project_file("", one_sample("a 1 x\nb 1 y")),
                                 "TaskNumber=1 ComputeSumStatsWithinGroups=1 DetectSelectedLoci=1");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.log, HasSubstr("the analyses within groups are skipped"));
    EXPECT_THAT(run.text,
                HasSubstr("Impossible to detect outlier loci when no genetic structure is defined"));
    EXPECT_THAT(run_project(grouped_project(data_sets[1]), "DetectSelectedLoci=1").text,
                HasSubstr("Impossible to detect outlier loci with relative frequency data"));
}

TEST(Levels, ATruncatedProjectIsAnalysedOrRefusedButNeverCrashes) {
    const std::string project = grouped_project(data_sets[2]);
    for (auto end = project.find('\n'); end != project.npos; end = project.find('\n', end + 1)) {
        const auto run = run_project(project.substr(0, end),
                                     exact_tasks + "TaskNumber=1571 ComputeSumStatsWithinGroups=1");
        EXPECT_THAT(run.log, HasSubstr(run.status == 0 ? "Successful run of " : " #[")) << end;
    }
}

}  // namespace
}  // namespace korv::test
