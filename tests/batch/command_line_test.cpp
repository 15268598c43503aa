#include "batch/command_line.hpp"

#include <gmock/gmock.h>

#include <filesystem>

#include "support/console.hpp"
#include "support/scratch_folder.hpp"

namespace korv {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr char good_project[] = R"([Profile]
Title="t"
NbSamples=1
DataType=STANDARD
GenotypicData=0
LocusSeparator=WHITESPACE
[Data]
[[Samples]]
SampleName="s"
SampleSize=3
SampleData={
a 2 1
b 1 2
}
)";

class Engine : public testing::Test {
protected:
    int start(std::vector<std::string> arguments = {}) {
        const test::Console console;
        arguments.insert(arguments.begin(), "bin\\korvcore");
        const int status = korvcore_main(arguments);
        output = console.text();
        return status;
    }

    int start_batch(const std::string& task, const std::vector<std::string>& projects) {
        std::string control = "\n" + task + "\n";
        for (const std::string& project : projects) control += project + "\n0\n0\n";
        write_file("kvl_run.txt", control + "end\n");
        return start();
    }

    static std::string log_of(const std::string& stem) { return read_file(stem + ".res/Korvanel_log.txt"); }

    test::ScratchFolder folder;
    std::string output;
};

TEST_F(Engine, AnswersACallForHelpWithoutWritingAFile) {
    EXPECT_EQ(start({"RUN_SILENT.kvp", "my-help.kvp"}), 0);
    EXPECT_THAT(output,
                StartsWith("Running korvcore in silent mode ...\n\n" + std::string(29, ' ') + "KORVCORE v "));
    EXPECT_TRUE(fs::is_empty("."));
}

TEST_F(Engine, AbortsOnAMissingFile) {
    const auto expect_abort = [&](const std::vector<std::string>& arguments, const std::string& reason) {
        EXPECT_EQ(start(arguments), 1);
        EXPECT_THAT(output, StartsWith(reason + " does not exist, aborting korvcore\n\n"));
        EXPECT_THAT(output, HasSubstr("Usage:"));
    };
    expect_abort({}, "The necessary file 'kvl_run.txt'");
    expect_abort({"b.kvp", "a.kvp"}, "Project file 'a.kvp'");
    expect_abort({}, "Project file 'a.kvp' listed in kvl_run.txt");
    write_file("a.kvp", good_project);
    expect_abort({"a.kvs"}, "The setting file 'a.kvs'");
    EXPECT_FALSE(fs::exists("korvanel.ini"));
}

TEST_F(Engine, StopsRatherThanUseTheFilesOfAnEarlierCall) {
    write_file("a.kvp", good_project);
    write_file("a.kvs", "");
    for (const std::string name : {"kvl_run.txt", "kvl_run.kvs"}) {
        fs::create_directory(name);
        EXPECT_EQ(start({"a.kvp", "a.kvs"}), 1);
        EXPECT_EQ(output, "Unable to write '" + name + "'\n");
        fs::remove(name);
    }
    EXPECT_FALSE(fs::exists("a.res"));
}

TEST_F(Engine, RunsTheProjectOfItsCommandLine) {
    write_file("old.kvp_files/A.KVP", good_project);
    write_file("a.kvs", "TaskNumber=1\r\n");
    const std::string here = fs::current_path().string();
    for (const char* settings_file : {"a.kvs", "./kvl_run.kvs"}) {
        EXPECT_EQ(start({"old.kvp_files/A.KVP", settings_file, "run_silent"}), 0);
        EXPECT_EQ(output, "Running korvcore in silent mode ...\nKorvcore terminated gracefully\n");
        EXPECT_EQ(read_file("kvl_run.kvs"), "TaskNumber=1\r\n");
    }
    EXPECT_EQ(read_file("kvl_run.txt"), here + "\nuse_interf_settings\nold.kvp_files/A.KVP\n0\n0\nend\n");
    EXPECT_THAT(read_file("korvanel.ini"),
                HasSubstr("Text editor\nbin/korvcore\nRcmd\n" + here + "\nfalse\n"));
    EXPECT_THAT(log_of("old.kvp_files/A"),
                StartsWith("Log file path: old.kvp_files/A.res/Korvanel_log.txt\nCore Routine Directory: " +
                           here + "/\n" + read_file("randseed.txt") +
                           "Reading project profile section...\ndone !\nOpening next project...\n"));
    EXPECT_THAT(log_of("old.kvp_files/A"), EndsWith("Successful run of old.kvp_files/A.KVP\n"));
}

TEST_F(Engine, GoesOnAfterAFailedProjectButNotAfterAMissingOne) {
    write_file("kvl_run.kvs", "TaskNumber=1");
    write_file("bad.kvp", "no project");
    write_file("blocked.res", "a file in the way");
    for (const char* name : {"blocked.kvp", "good.kvp", "late.kvp"}) write_file(name, good_project);

    EXPECT_EQ(start_batch("run", {"bad.kvp", "blocked.kvp", "good.kvp"}), 1);
    EXPECT_THAT(log_of("bad"), EndsWith("Error during run of bad.kvp\n"));
    EXPECT_THAT(output, HasSubstr("Error during run of blocked.kvp\n"));
    EXPECT_THAT(log_of("good"), EndsWith("Successful run of good.kvp\n"));

    fs::remove("kvl_pro.txt");
    EXPECT_EQ(start_batch("run", {"good.kvp", "absent.kvp", "late.kvp"}), 1);
    EXPECT_EQ(read_file("kvl_pro.txt"), "error\n");
    EXPECT_FALSE(fs::exists("late.res"));
    EXPECT_THAT(output, EndsWith("Korvcore terminated gracefully\n"));
}

TEST_F(Engine, FailsWhenAResultIsLostAndOnlyThen) {
    const struct {
        std::string task, blocked;
        int status;
        bool analysed;
    } cases[] = {
        {"run", "gen_div.sum", 1, true},      {"run", "a.res/a_main.htm", 1, true},
        {"run", "a.res/a.js", 1, true},       {"run", "a.res/a.kvp", 1, false},
        {"explore", "kvl_pro.txt", 1, false}, {"run", "randseed.txt", 0, true},
        {"run", "korvanel.ini", 0, true},
    };
    for (const auto& [task, blocked, status, analysed] : cases) {
        SCOPED_TRACE(blocked);
        const test::ScratchFolder own_folder;
        write_file("a.kvp", good_project);
        write_file("kvl_run.kvs", "TaskNumber=1");
        write_file("glbstreams.txt", "\n_GENE_DIVERSITY_\n");
        fs::create_directories(blocked);
        EXPECT_EQ(start_batch(task, {"a.kvp"}), status);
        EXPECT_THAT(output, HasSubstr("Unable to write '" + blocked + "'\n"));
        EXPECT_EQ(log_of("a").find("END OF RUN") != std::string::npos, analysed);
        EXPECT_FALSE(fs::exists("a.htm") || fs::exists("a.js")) << "these names are the user's";
    }
}

TEST_F(Engine, NeedsBothTheDefaultAndTheAssociatedSettings) {
    write_file("a.kvp", good_project);
    EXPECT_EQ(start_batch("use_ass_settings", {"a.kvp"}), 1);
    EXPECT_THAT(log_of("a"), EndsWith("Core Routine did not find its settings in:\n    kvl_run.kvs\n"));
    write_file("kvl_run.kvs", "");
    EXPECT_EQ(start(), 1);
    EXPECT_THAT(log_of("a"), EndsWith("The Core Routine did not find the associated settings:\n    a.kvs\n"));
    write_file("a.kvs", "TaskNumber=1");
    EXPECT_EQ(start(), 0);
}

TEST_F(Engine, AnswersAnExploreRequestWithoutSettings) {
    write_file("bad.kvp", "no project");
    EXPECT_EQ(start_batch("explore", {"bad.kvp"}), 0);
    EXPECT_EQ(read_file("kvl_pro.txt"), "error\n");
    EXPECT_THAT(log_of("bad"), testing::AllOf(HasSubstr("Exploring  bad.kvp ...\n"), EndsWith("done!\n")));
}

TEST_F(Engine, LeavesTheOutputOfATranslationThatCannotStart) {
    const std::pair<std::string, int> cases[] = {
        {"Mega\nMega", 0}, {"Mega\nKorvanel", 1}, {"Mega\nNexus", 1}};
    write_file("out.txt", "precious");
    for (const auto& [formats, status] : cases) {
        write_file("kvl_run.txt", "\ntranslate\n" + formats + "\nabsent.kvp\nout.txt\n");
        EXPECT_EQ(start(), status) << formats;
        EXPECT_THAT(output, Not(HasSubstr("aborting")));
        EXPECT_EQ(read_file("out.txt"), "precious");
    }
    EXPECT_THAT(read_file("Korvanel_log.txt"), EndsWith("Unknown file format 'Nexus'\n"));
}

}  // namespace
}  // namespace korv
