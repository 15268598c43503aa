#include "batch/command_line.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "batch/batch.hpp"
#include "batch/usage.hpp"
#include "core/files.hpp"
#include "core/paths.hpp"
#include "core/progress.hpp"
#include "core/text.hpp"

namespace korv {
namespace {

struct CommandLine {
    std::string program;
    std::string project;
    std::string settings_file;
    bool silent = false;
    bool help = false;
};

/// An argument is known by the first of these words that it contains, in any case; others are ignored.
CommandLine classify(const std::vector<std::string>& arguments) {
    CommandLine command;
    if (!arguments.empty()) command.program = arguments.front();
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string lowered = to_lower(arguments[i]);
        if (contains(lowered, "run_silent")) {
            command.silent = true;
            std::cout << "Running korvcore in silent mode ...\n";
        } else if (contains(lowered, "-help")) {
            command.help = true;
        } else if (contains(lowered, ".kvp")) {
            command.project = arguments[i];
        } else if (contains(lowered, ".kvs")) {
            command.settings_file = arguments[i];
        }
    }
    return command;
}

std::string get_current_directory() {
    std::error_code ignored;
    return backslash_to_slash(std::filesystem::current_path(ignored).string());
}

bool write_run_file(const std::string& project) {
    return write_file(control_file_name,
                      get_current_directory() + "\nuse_interf_settings\n" + project + "\n0\n0\nend\n");
}

/// The front end's start-up options. The engine never reads them, so it goes on without the file.
void write_default_ini_file(const std::string& program) {
    constexpr int further_options = 13;
    OutputFile file("korvanel.ini");
    file << "false\ntrue\nfalse\nfalse\nWeb browser\nText editor\n"
         << backslash_to_slash(program) << "\nRcmd\n"
         << get_current_directory() << '\n';
    for (int option = 0; option < further_options; ++option) file << "false\n";
    file << '\n';
}

/// The first .kvp project of the batch, if it does not open. Later ones are the batch's concern.
std::optional<std::string> missing_first_project(const ControlFile& control) {
    for (const ProjectRecord& record : control.projects) {
        if (!contains(record.path, ".kvp")) continue;
        return is_readable(record.path) ? std::nullopt : std::optional(record.path);
    }
    return std::nullopt;
}

int abort_with_usage(const std::string& reason) {
    std::cout << reason << ", aborting korvcore\n\n";
    print_usage();
    return EXIT_FAILURE;
}

}  // namespace

int korvcore_main(const std::vector<std::string>& arguments) {
    const CommandLine command = classify(arguments);
    if (command.help) {
        print_usage();
        return EXIT_SUCCESS;
    }
    // Going on after a failed write would analyse the project, or use the settings, of an earlier call.
    if (!command.project.empty() && !write_run_file(command.project)) return EXIT_FAILURE;

    const auto control_text = read_file(control_file_name);
    if (!control_text) return abort_with_usage("The necessary file 'kvl_run.txt' does not exist");
    const ControlFile control = parse_control_file(*control_text);
    if (const auto path = missing_first_project(control)) {
        const char* const origin = command.project.empty() ? "' listed in kvl_run.txt" : "'";
        return abort_with_usage("Project file '" + *path + origin + " does not exist");
    }
    if (!command.settings_file.empty()) {
        if (!is_readable(command.settings_file)) {
            return abort_with_usage("The setting file '" + command.settings_file + "' does not exist");
        }
        if (!copy_file(command.settings_file, default_settings_name)) return EXIT_FAILURE;
    }
    write_default_ini_file(command.program);

    progress = {};
    progress.silent_mode = command.silent;
    const bool succeeded = run_control_file(control);
    std::cout << "Korvcore terminated gracefully" << std::endl;
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace korv
