#pragma once

// End-to-end tests:
//
//     const auto run = test::run_project(project, "TaskNumber=512 HaplAMOVA=1");
//     EXPECT_NEAR(test::number_after(run.text, "FST :"), 0.25, 1e-5);

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/markup.hpp"

namespace korv::test {

/// Contents by path, relative to the working folder.
using Files = std::map<std::string, std::string>;

/// What one call of the program has left behind.
struct ProgramRun {
    int status = -1;
    std::string console;
    /// Every file of the working folder and below.
    Files files;

    // The results of the project "p.kvp"; empty where there is none
    std::string document;
    std::string text;  ///< the document as a browser shows it
    std::string tree;
    std::string log;

    /// A file of the working folder or, failing that, of "p.res/". The test fails when there is none.
    std::string file(const std::string& name) const;
    bool has_file(const std::string& name) const;
};

/// Runs the program with these arguments in the current folder, which should be a `ScratchFolder`. The test
/// fails when "p.res/p.xml" is not well-formed or a link of its tree has no anchor.
ProgramRun run_program(const std::vector<std::string>& arguments);

/// A settings file from blank-separated "Key=value" words. Unless they say otherwise, the output is XML, and
/// the weights, thresholds and dememorisations have their usual values; any other absent key reads as 0.
std::string settings_text(std::string_view keys);

/// Runs the project as "p.kvp" under `settings_text(keys)`, silently, in a scratch folder that also holds
/// `other_files` (EXTERN files, glbstreams.txt). The random generator is seeded from the clock.
ProgramRun run_project(std::string_view project, std::string_view keys, const Files& other_files = {});

}  // namespace korv::test
