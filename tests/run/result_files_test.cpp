#include <gmock/gmock.h>

#include <filesystem>

#include "core/text.hpp"
#include "run/run_blocks.hpp"
#include "support/opened_project.hpp"
#include "support/run_project.hpp"
#include "support/scratch_folder.hpp"
#include "support/string_document.hpp"

namespace korv::test {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

const std::string small_project = project_file("Title=\"first\"", one_sample("a 1 x\nb 1 y"));

/// Runs "p.kvp" of the current folder through a control file that asks to append.
ProgramRun run_appending(std::string_view keys = "") {
    write_file("p.kvp", small_project);
    write_file("kvl_run.kvs", settings_text(keys));
    write_file("kvl_run.txt", "\nrun\np.kvp\n1\n0\nend\n");
    return run_program({});
}

TEST(ResultFiles, FrameTheRunInBothForms) {
    const auto xml = run_project(small_project, "");
    EXPECT_EQ(xml.status, 0);
    EXPECT_THAT(xml.document,
                StartsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<?xml-stylesheet "));
    EXPECT_THAT(
        xml.document,
        HasSubstr("/KorvanelStyleSheet.xsl\"?>\n<!--Korvanel results file-->\n\n<Korvanel>\n\n<data>\n\n"
                  "\n</data>\n\n<header>\nKorvanel results\n</header>\n<data>\n\n</data>\n\n <A NAME="));
    EXPECT_THAT(xml.document, EndsWith("//\n\n\n</data>\n\n</Korvanel>\n\n"));
    EXPECT_THAT(xml.text, HasSubstr("\tNbSamples      =  1\n\tDataType       =  STANDARD\n"
                                    "\tGenotypicData  =  0\n\n"));
    EXPECT_THAT(xml.log, AllOf(HasSubstr("\nEND OF RUN NUMBER 1 ("), EndsWith("Successful run of p.kvp\n")));
    EXPECT_THAT(xml.tree,
                HasSubstr("foldersTree = gFld(\"<i>KORVANEL RESULTS (p.kvp)</i>\", \"\")\n"
                          "insDoc(foldersTree, gLnk(\"R\", \"Korvanel log file\", \"Korvanel_log.txt\"))\n"
                          "\taux1 = insFld(foldersTree, gFld(\"Run of "));
    EXPECT_FALSE(xml.files.contains("p.res/p.kvp")) << "the cleaned copy is temporary";

    const auto html = run_project(small_project, "XMLOutput=0");
    EXPECT_THAT(html.document, AllOf(StartsWith("\n<html>\n"), EndsWith("\n</PRE>\n</body>\n</html>\n\n")));
    EXPECT_THAT(html.file("p_main.htm"), HasSubstr("<FRAME SRC=\"p.htm\" name=\"basefrm\">"));
    EXPECT_THAT(dead_links(html.tree, html.document), IsEmpty());
}

TEST(ResultFiles, TheComputingTimeIsSplitIntoUnits) {
    StringDocument document;
    print_end_block(document, 7, "now", 3'723'004);
    EXPECT_THAT(document.str(),
                HasSubstr("END OF RUN NUMBER 7 (now)\nTotal computing time for this run : 1h 2m 3s 4 ms\n"));
}

TEST(ResultFiles, AppendingLosesNothingAndWritesOneHead) {
    const struct {
        const char* situation;
        void (*disturb)(const ProgramRun& first);
        int runs_in_document, runs_in_tree;
    } cases[] = {
        {"undisturbed", [](const ProgramRun&) {}, 2, 2},
        {"no script", [](const ProgramRun&) { std::filesystem::remove("p.res/p.js"); }, 2, 1},
        {"no document", [](const ProgramRun&) { std::filesystem::remove("p.res/p.xml"); }, 1, 1},
        {"empty document", [](const ProgramRun&) { write_file("p.res/p.xml", ""); }, 1, 1},
        {"killed run",
         [](const ProgramRun& first) {
             write_file("p.res/p.xml", first.document.substr(0, first.document.rfind("</data>")));
         },
         2, 2},
    };
    for (const auto& [situation, disturb, runs_in_document, runs_in_tree] : cases) {
        SCOPED_TRACE(situation);
        const ScratchFolder folder;
        disturb(run_appending());
        const auto second = run_appending();
        EXPECT_EQ(count_occurrences(second.text, "Total computing time"), runs_in_document);
        EXPECT_EQ(count_occurrences(second.tree, "\"Run of "), runs_in_tree);
        EXPECT_EQ(count_occurrences(second.tree, "USETEXTLINKS"), 1);
    }
}

TEST(ResultFiles, HtmlAndUnaskedRunsReplaceTheEarlierOnes) {
    const ScratchFolder folder;
    run_appending("XMLOutput=0");
    const auto html = run_appending("XMLOutput=0");
    run_appending();
    const auto not_asked = run_program({"p.kvp"});
    for (const ProgramRun& run : {html, not_asked}) {
        EXPECT_EQ(count_occurrences(run.document, "<!--Korvanel results file-->"), 1);
        EXPECT_EQ(count_occurrences(run.text, "END OF RUN"), 1);
        EXPECT_EQ(count_occurrences(run.tree, "\"Run of "), 1);
    }
}

TEST(ResultFiles, AnEarlyExitLeavesAWholeDocumentThatSaysWhy) {
    const auto unreadable = run_project(project_file("", one_sample("a -1 x")), "");
    EXPECT_EQ(unreadable.file("kvl_pro.txt"), "error\n");
    EXPECT_THAT(unreadable.log, HasSubstr("Error opening project... p.res/p.kvp\n"));

    const auto refused = run_project(project_file("", one_sample("a 2 ?")), "");
    EXPECT_THAT(refused.text, HasSubstr("\nOne of the scheduled task is not possible with these data,\n"));

    for (const ProgramRun& run : {unreadable, refused}) {
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.text, AllOf(HasSubstr(" #[ERROR # 1] : "), Not(HasSubstr("END OF RUN"))));
        EXPECT_THAT(run.log, EndsWith("Error during run of p.kvp\n"));
        EXPECT_FALSE(run.files.contains("p.res/p.kvp"));
    }
}

TEST(ResultFiles, ADocumentThatCannotBeWrittenFailsTheRun) {
    for (const bool opens : {false, true}) {
        if (opens && !std::filesystem::exists("/dev/full")) continue;
        const ScratchFolder folder;
        std::filesystem::create_directories(opens ? "p.res" : "p.res/p.xml");
        if (opens) std::filesystem::create_symlink("/dev/full", "p.res/p.xml");
        const auto run = run_appending();
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.log, EndsWith("Unable to write 'p.res/p.xml'\nError during run of p.kvp\n"));
    }
}

TEST(ResultFiles, LongSequencesUnderALongPathKeepEverySite) {
    const ScratchFolder folder;
    const std::string level = std::string(200, 'd') + '/';
    const std::string stem = level + level + level + "my data";
    const std::string same(199'999, 'a');
    write_file(stem + ".kvp",
               project_file("DataType=DNA", one_sample("a 1 " + same + " c\nb 1 " + same + " t")));
    write_file("p.kvs", settings_text("TaskNumber=1"));
    const auto run = run_program({stem + ".kvp", "p.kvs"});

    EXPECT_THAT(run.file(stem + ".res/Korvanel_log.txt"), EndsWith("Successful run of " + stem + ".kvp\n"));
    EXPECT_THAT(run.file(stem + ".res/my data_main.htm"),
                AllOf(HasSubstr("Browser - my data.kvp\n"), HasSubstr("src=\"my%20data_tree.htm\"")));
    const std::string document = run.file(stem + ".res/my data.xml");
    EXPECT_THAT(document, HasSubstr("\nWarning: The locus separator has been removed\n"));
    EXPECT_EQ(number_after(document, "No. of loci"), 200'000);
    EXPECT_EQ(number_after(document, "No. of polymorphic"), 1);
}

}  // namespace
}  // namespace korv::test
