#include "support/run_project.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

#include "batch/command_line.hpp"
#include "core/text.hpp"
#include "support/console.hpp"
#include "support/scratch_folder.hpp"

namespace korv::test {
namespace {

constexpr std::string_view usual_keys =
    "XMLOutput=1 DeletionWeight=1 TransitionWeight=1 TranversionWeight=1 AllowedLevelOfMissingData=0.05 "
    "EpsilonValue=1e-7 FrequencyThreshold=1e-5 MarkovChainDememorisationStepsHW=1000 "
    "MarkovChainDememorisationStepsLD=1000 ";

Files read_current_folder() {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        if (!entry.is_regular_file()) continue;
        files[entry.path().lexically_normal().generic_string()] = read_file(entry.path());
    }
    return files;
}

void collect_results(ProgramRun& run) {
    const auto content = [&](const std::string& name) { return run.has_file(name) ? run.file(name) : ""; };
    const bool xml = run.has_file("p.xml");
    run.document = content(xml ? "p.xml" : "p.htm");
    run.text = visible_text(run.document);
    run.tree = content("p.js");
    run.log = content("Korvanel_log.txt");
    if (!xml) return;
    EXPECT_EQ(xml_fault(run.document), "");
    EXPECT_THAT(dead_links(run.tree, run.document), testing::IsEmpty());
}

}  // namespace

std::string ProgramRun::file(const std::string& name) const {
    for (const std::string& path : {name, "p.res/" + name}) {
        if (files.contains(path)) return files.at(path);
    }
    ADD_FAILURE() << "No file " << name;
    return {};
}

bool ProgramRun::has_file(const std::string& name) const {
    return files.contains(name) || files.contains("p.res/" + name);
}

ProgramRun run_program(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"korvcore"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ProgramRun run;
    {
        const Console console;
        run.status = korvcore_main(command);
        run.console = console.text();
    }
    run.files = read_current_folder();
    collect_results(run);
    return run;
}

std::string settings_text(std::string_view keys) {
    std::istringstream words(std::string(usual_keys).append(keys));
    std::map<std::string, std::string> lines;
    for (std::string word; words >> word;) lines[std::string(before(word, '='))] = word;
    std::string text;
    for (const auto& [key, line] : lines) text += line + '\n';
    return text;
}

ProgramRun run_project(std::string_view project, std::string_view keys, const Files& other_files) {
    const ScratchFolder folder;
    write_file("p.kvp", project);
    write_file("p.kvs", settings_text(keys));
    for (const auto& [path, content] : other_files) write_file(path, content);
    return run_program({"p.kvp", "p.kvs", "run_silent"});
}

}  // namespace korv::test
