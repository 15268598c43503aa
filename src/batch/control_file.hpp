#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "translate/request.hpp"

namespace korv {

constexpr char control_file_name[] = "kvl_run.txt";
constexpr char default_settings_name[] = "kvl_run.kvs";

enum class BatchTask {
    run,                      ///< every project with the same settings
    run_associated_settings,  ///< every project with the .kvs file of its own name
    explore,
    translate,
};

struct ProjectRecord {
    std::string path;
    bool append_flag = false;
    std::optional<bool> keep_null_distrib;  ///< overrides the settings file
};

/// What the control file asks for: a working folder, a task word, then the records of the task.
struct ControlFile {
    std::string core_folder;  ///< with its final separator, or empty
    BatchTask task = BatchTask::run;
    std::string settings_path;
    std::vector<ProjectRecord> projects;

    TranslationRequest translation;
    std::optional<std::string> unknown_format;  ///< a word of the translation that names no format
};

ControlFile parse_control_file(std::string_view text);

}  // namespace korv
