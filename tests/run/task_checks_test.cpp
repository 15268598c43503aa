#include "run/task_checks.hpp"

#include <gmock/gmock.h>

#include "run/work_estimate.hpp"
#include "support/opened_project.hpp"
#include "support/run_project.hpp"
#include "support/scratch_folder.hpp"

namespace korv::test {
namespace {

using testing::HasSubstr;

const std::string haplotypes = project_file("", one_sample("a 2 1 2"));
const std::string frequencies = project_file("DataType=FREQUENCY", one_sample("a 2"));
const std::string user_matrix = "[[DistanceMatrix]]\nMatrixSize=2\nMatrixData={\na b\n0\n1 0\n}\n";

std::string genotypes(const std::string& keys) {
    return project_file("GenotypicData=1\n" + keys, one_sample("i 2 1 2 3 4 5\n1 2 3 4 6"));
}

/// A project that has been through the checks under these settings.
struct CheckedProject : OpenedProject {
    CheckedProject(std::string_view text, std::string_view keys) : OpenedProject(text) {
        const ScratchFolder folder;
        write_file("p.kvs", settings_text(keys));
        options.read("p.kvs");
        Document discarded;
        possible = read && make_run_possible(project, discarded);
    }

    settings& options = project.calc_settings;
    bool possible;
};

TEST(TaskChecks, SwitchOffWhatTheDataDoNotAllow) {
    const struct {
        std::string project, keys;
        int remaining_tasks;
        std::string notice;
    } cases[] = {
        {haplotypes, "TaskNumber=33", 1,
         "not possible on Haplotypic data,\n        this task will be skipped."},
        {genotypes(""), "TaskNumber=32", 32, ""},
        {genotypes(""), "TaskNumber=32 RecessiveAllelesEM=1", 0, "not possible with recessive data"},
        {haplotypes, "TaskNumber=32768", 0, "only possible for Genotypic data"},
        {haplotypes, "TaskNumber=1536 HaplAMOVA=1", 1024, "is defined, AMOVA task is skipped."},
        {genotypes("DataType=MICROSAT"), "TaskNumber=448", 64, ""},
    };
    for (const auto& [project, keys, remaining_tasks, notice] : cases) {
        const CheckedProject checked(project, keys);
        EXPECT_TRUE(checked.possible) << keys;
        EXPECT_EQ(checked.options.TaskNumber, remaining_tasks) << keys;
        EXPECT_THAT(checked.log.str(), HasSubstr(notice));
    }
}

TEST(TaskChecks, RefuseToCompareRecessiveDataOfKnownPhase) {
    for (const int task : {1, 512, 1024, 8192}) {
        const CheckedProject checked(genotypes("GameticPhase=1\nRecessiveData=1"),
                                     "TaskNumber=" + std::to_string(task));
        EXPECT_EQ(checked.possible, task == 1) << task;
    }
}

TEST(TaskChecks, ChooseTheDistances) {
    const std::string two_haplotypes = one_sample("a 1 x\nb 1 y");
    const struct {
        std::string project, keys;
        bool computed, conventional;
        int notices;
    } cases[] = {
        {haplotypes, "TaskNumber=1024", true, false, 1},
        {haplotypes, "TaskNumber=1024 ComputeConventionalFST=1", true, true, 0},
        {haplotypes, "TaskNumber=65536", true, false, 1},  // the Mantel test brings in the FSTs
        {haplotypes, "TaskNumber=1", false, false, 0},
        {project_file("", user_matrix + two_haplotypes), "TaskNumber=1024", false, false, 0},
        {frequencies, "TaskNumber=1024", true, true, 2},
        {project_file("DataType=FREQUENCY", user_matrix + two_haplotypes), "TaskNumber=1024", false, false,
         0},
        {project_file("DataType=FREQUENCY", user_matrix + two_haplotypes),
         "TaskNumber=1024 ComputeDistanceMatrixAMOVA=1", true, true, 0},
    };
    for (const auto& [project, keys, computed, conventional, notices] : cases) {
        SCOPED_TRACE(keys + project);
        const CheckedProject checked(project, keys);
        EXPECT_EQ(checked.options.ComputeDistanceMatrixAMOVA, computed);
        EXPECT_EQ(checked.options.ComputeConventionalFST, conventional);
        EXPECT_EQ(count_occurrences(checked.log.str(), "!!!"), notices);
    }
}

TEST(TaskChecks, OnlyANamedFstMatrixOverridesTheUsersDistances) {
    const std::string project = project_file("", user_matrix + one_sample("a 1 x\nb 1 y")) + "[[Mantel]]\n";
    const std::string section =
        "MatrixSize=3\nMatrixNumber=2\nYMatrixLabels={ a b c }\nDistMatMantel={\n0\n1 0\n2 3 0\n}\n"
        "UsedYMatrixLabels={ a b c }\n";
    EXPECT_THAT(run_project(project + section, "TaskNumber=1024").text,
                HasSubstr("Use pre-defined distance"));
    EXPECT_THAT(run_project(project + "YMatrix=\"fst\"\n" + section, "TaskNumber=1024").text,
                HasSubstr("Compute distance matrix"));
}

TEST(TaskChecks, LengthenAShortDememorisation) {
    const CheckedProject checked(haplotypes,
                                 "MarkovChainDememorisationStepsLD=499 MarkovChainDememorisationStepsHW=500");
    EXPECT_EQ(checked.options.MarkovChainDememorisationStepsLD, 1000);
    EXPECT_EQ(checked.options.MarkovChainDememorisationStepsHW, 500);
    EXPECT_THAT(checked.log.str(), HasSubstr("dememorization (499 ) in linkage disequilibrium test"));
}

TEST(WorkEstimate, AddsUpTheSelectedTasks) {
    const std::string hardy_weinberg = "TaskNumber=32 MakeHWExactTest=1 MarkovChainStepsHW=1000000 ";
    const std::string linkage =
        "TaskNumber=16 MakeExactTestLD=1 InitialCondEMLD=2 MarkovChainStepsLD=2000000000";
    const std::string zipper = "TaskNumber=8 EMEstimHaplFreqs=1 InitialConditionsEM=3 EMUseZipper=1 ";
    const std::string mismatch = "TaskNumber=4 MismatchDemogExp=1 MismatchSpatialExp=1 NumBootExpDem=100";
    const struct {
        std::string profile, keys;
        double work;
    } cases[] = {
        {"", "", 0},
        {"", hardy_weinberg + "TypeOfTestHW=0", 5000},
        {"", hardy_weinberg + "TypeOfTestHW=2", 6000},
        {"GameticPhase=1", linkage, 2e7},
        {"", linkage, 2000 * (2e9 + 1)},
        {"", zipper + "EMWinSize=2 EMNumZipRandOrders=4", 3600},
        {"", zipper + "EMWinSize=0 EMNumZipRandOrders=0", 1500},
        {"", "TaskNumber=8 EMEstimHaplFreqs=1 InitialConditionsEM=3 ComputeAllSubHaplotypesEM=1", 3300},
        {"", mismatch, 0},
        {"", "TaskNumber=8192 NumPermutPopDiff=19999", 39.998},
        {"", "TaskNumber=8192 NumPermutPopDiff=20000", 20},
        {"", hardy_weinberg + "TypeOfTestHW=0 ComputeSumStatsWithinGroups=1", 15000},  // and two pools
    };
    for (const auto& [profile, keys, work] : cases) {
        const CheckedProject checked(genotypes(profile), keys);
        EXPECT_DOUBLE_EQ(estimate_work(checked.project.samples, 2, checked.options), work) << keys;
    }
    const CheckedProject dna(project_file("DataType=DNA", one_sample("a 2 ACGT")), mismatch);
    EXPECT_DOUBLE_EQ(estimate_work(dna.project.samples, 0, dna.options), 200);
}

}  // namespace
}  // namespace korv::test
