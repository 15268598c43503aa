// The inputs with which the fuzz targets have found faults.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/run_project.hpp"
#include "support/scratch_folder.hpp"

namespace korv {
namespace {

using namespace std::string_literals;
using test::Files;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

struct Case {
    const char* name;
    Files inputs;
    int status;
    std::string message;  ///< on the console or in a file that the program writes
};

/// Three samples of three sequences, in one group.
std::string project(const std::string& before_samples = "", const std::string& after_structure = "") {
    std::string text =
        "[Profile]\nTitle=\"T\"\nNbSamples=3\nDataType=DNA\nGenotypicData=0\nLocusSeparator=NONE\n[Data]\n"
        "[[HaplotypeDefinition]]\nHaplListName=\"L\"\nHaplList={\na AAAA\nb GCAA\n}\n" +
        before_samples + "[[Samples]]\n";
    for (const std::string name : {"A", "B", "C"})
        text += "SampleName=\"" + name + "\"\nSampleSize=3\nSampleData={\na 2\nb 1\n}\n";
    return text + "[[Structure]]\nStructureName=\"S\"\nNbGroups=1\nGroup={\n\"A\"\n\"B\"\n\"C\"\n}\n" +
           after_structure;
}

/// Two samples that differ at the ten loci that a scan for selection needs.
std::string scan_project() {
    return "[Profile]\nTitle=\"T\"\nNbSamples=2\nDataType=DNA\nGenotypicData=0\nLocusSeparator=NONE\n[Data]"
           "\n[[Samples]]\n"
           "SampleName=\"A\"\nSampleSize=6\nSampleData={\na 5 AAAAAAAAAA\nb 1 CCCCCCCCCC\n}\n"
           "SampleName=\"B\"\nSampleSize=6\nSampleData={\na 1\nb 5\n}\n"
           "[[Structure]]\nStructureName=\"S\"\nNbGroups=1\nGroup={\n\"A\"\n\"B\"\n}\n";
}

Files batch(const std::string& control, const std::string& text = project(), const std::string& keys = "") {
    return {{"kvl_run.txt", control}, {"p.kvp", text}, {"kvl_run.kvs", test::settings_text(keys)}};
}

Files analysis(const std::string& text, const std::string& keys) {
    return batch("\nrun\np.kvp\n0\n0\nend\n", text, keys);
}

Files with(Files files, const std::string& name, const std::string& content) {
    files[name] = content;
    return files;
}

TEST(BadInput, EndsInResultsOrAMessageAndLeavesTheInputAlone) {
    const Case cases[] = {
        {"zero byte in a project's path", batch("\nrun\np.kvp\0.kvp\n0\n0\nend\n"s), 1, "does not exist"},
        {"zero byte in the prefix of the summary tables",
         with(analysis(project(), "TaskNumber=1"), "glbstreams.txt", "p.kvp\0\n_GENE_DIVERSITY_\n"s), 1,
         "Unable to write"},
        {"zero byte in the folder of a translation's log",
         batch("\ntranslate\nMega\nKorvanel\np.kvp\0/in\nout\n"s), 1, "Unable to write"},
        {"distance whose sums overflow",
         analysis(
             project(
                 "[[DistanceMatrix]]\nMatrixName=\"M\"\nMatrixSize=2\nMatrixData={\na b\n0\n1e308 0\n}\n"),
             "TaskNumber=512 HaplAMOVA=1"),
         1, "Bad value (\"1e308\")"},
        {"Mantel distance whose square overflows",
         analysis(
             project("", "[[Mantel]]\nMatrixSize=3\nMatrixNumber=2\nDistMatMantel={\n0\n1 0\n1e200 2 0\n}\n"),
             "TaskNumber=65536"),
         1, "Bad value (\"1e200\")"},
        {"weights whose sums overflow",
         analysis(project(),
                  "TaskNumber=16898 HaplAMOVA=1 TransitionWeight=1e308 AllowedLevelOfMissingData=1e308"),
         0, "Fixation Index"},
        {"gamma correction near the largest number",
         analysis(project(), "TaskNumber=2 DistanceMethod=2 GammaAValue=0.002"), 0, "Successful run"},
        {"earlier simulation of an enormous heterozygosity",
         with(analysis(scan_project(),
                       "DetectSelectedLoci=1 UseSimFileForFDist2=1 SimFileNameForFDist2=old.txt"),
              "old.txt", "FST\n0.1 0.2 0.3\n0.1 0.2 1e308\n"),
         0, "null distribution quantiles"},
        {"control character in an imported name",
         with(batch("\ntranslate\nGenepop\nKorvanel\nin\nout\n1\n"), "in", "T\nL\nPOP\na\2b, 0102\n"), 0,
         " a_b_1 "},
        {"name of a section in an imported name",
         with(batch("\ntranslate\nGenepop\nKorvanel\nin\nout\n1\n"), "in", "T\nL\nPOP\na[Mantel], 0102\n"), 0,
         " a_Mantel]_1 "},
        {"import that no run could read",
         with(batch("\ntranslate\nMega\nKorvanel\nin\nout\n"), "in", "#mega\nTITLE: t\n\n#a AC[MANTEL]\n"), 1,
         "New section found"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        const test::ScratchFolder folder;
        for (const auto& [path, content] : bad.inputs) test::write_file(path, content);
        const test::ProgramRun run = test::run_program({"run_silent"});

        std::string written = run.console;
        for (const auto& [path, content] : run.files) {
            if (!bad.inputs.contains(path)) written += content;
        }
        EXPECT_EQ(run.status, bad.status);
        EXPECT_THAT(written, HasSubstr(bad.message));
        EXPECT_THAT(run.text, Not(ContainsRegex("[ -](nan|inf)[^a-z]")));
        for (const auto& [path, content] : bad.inputs) EXPECT_EQ(run.file(path), content) << path;
    }
}

}  // namespace
}  // namespace korv
