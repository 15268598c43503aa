#include "batch/batch.hpp"

#include <exception>
#include <iostream>

#include "core/errors.hpp"
#include "core/files.hpp"
#include "core/paths.hpp"
#include "core/random.hpp"
#include "project/project.hpp"
#include "run/explore.hpp"
#include "run/run.hpp"
#include "settings/sum_stat.hpp"
#include "settings/summary_files.hpp"
#include "translate/translator.hpp"

namespace korv {
namespace {

constexpr int seed_from_clock = 1;
constexpr auto log_file_name = "Korvanel_log.txt";

enum class Outcome { succeeded, failed, file_missing };

/// Keeps the log of one record open, with its opening lines.
class RecordLog {
public:
    RecordLog(const std::string& folder, const std::string& core_folder) {
        const std::string path = folder + log_file_name;
        is_open_ = global_errors.open_log(path);
        current_message_stream() << "Log file path: " << path << "\nCore Routine Directory: " << core_folder
                                 << '\n';
    }
    ~RecordLog() { global_errors.close_log(); }
    RecordLog(const RecordLog&) = delete;
    RecordLog& operator=(const RecordLog&) = delete;

    /// Where to tell of a failure: the console when there is no log.
    std::ostream& failures() const { return is_open_ ? current_message_stream() : std::cout; }

private:
    bool is_open_;
};

/// An exception, exhausted memory above all, fails the record and not the batch.
template <typename Task>
bool guarded(Project& project, Task task) {
    try {
        return task(project);
    } catch (const std::exception& exception) {
        global_errors.second_log = nullptr;
        project.clean_up();
        const bool out_of_memory = dynamic_cast<const std::bad_alloc*>(&exception) != nullptr;
        current_message_stream() << (out_of_memory ? "Out of memory...." : exception.what()) << '\n';
        return false;
    }
}

/// Finds the settings of the record and reads them into `options`, whose path is that of the previous record.
bool load_settings(const ControlFile& control, const ProjectRecord& record, settings& options,
                   const RecordLog& log) {
    if (control.task != BatchTask::explore && !is_readable(options.settings_path)) {
        log.failures() << "Core Routine did not find its settings in:\n    " << options.settings_path << '\n';
        return false;
    }
    initialize_ran3(seed_from_clock);
    current_message_stream() << "Reading project profile section...\ndone !\n";
    if (control.task == BatchTask::run_associated_settings) {
        options.settings_path = remove_extension(record.path) + ".kvs";
        if (!is_readable(options.settings_path)) {
            log.failures() << "The Core Routine did not find the associated settings:\n    "
                           << options.settings_path << '\n';
            return false;
        }
    }
    options.read(options.settings_path);
    options.append_flag = record.append_flag;
    options.KeepNullDistrib = record.keep_null_distrib.value_or(options.KeepNullDistrib);
    return true;
}

Outcome process_record(const ControlFile& control, const ProjectRecord& record, Project& project) {
    if (!is_readable(record.path)) {
        write_error_profile(control.core_folder);
        return Outcome::file_missing;
    }
    settings& options = project.calc_settings;
    options.make_result_file_names(record.path);
    const bool has_result_folder = make_directory(options.result_folder);
    const RecordLog log(options.result_folder, control.core_folder);
    if (!load_settings(control, record, options, log)) return Outcome::file_missing;

    if (control.task == BatchTask::explore) {
        current_message_stream() << "Exploring  " << record.path << " ...\n";
        // The front end reads "error" as an answer to its request: only an answer that is lost fails.
        const WriteWatch writes;
        if (!guarded(project, explore)) write_error_profile(control.core_folder);
        current_message_stream() << "done!\n";
        return writes.all_written() ? Outcome::succeeded : Outcome::failed;
    }
    current_message_stream() << "Opening next project...\n" << record.path << '\n';
    if (!has_result_folder || !guarded(project, run)) {
        log.failures() << "Error during run of " << record.path << '\n';
        return Outcome::failed;
    }
    current_message_stream() << "Successful run of " << record.path << '\n';
    return Outcome::succeeded;
}

bool process_projects(const ControlFile& control, Project& project) {
    project.calc_settings.settings_path = control.settings_path;
    bool all_succeeded = true;
    for (const ProjectRecord& record : control.projects) {
        const Outcome outcome = process_record(control, record, project);
        if (outcome == Outcome::file_missing) return false;
        if (outcome == Outcome::failed) all_succeeded = false;
    }
    return all_succeeded;
}

bool process_translation(const ControlFile& control, Project& project) {
    const TranslationRequest& request = control.translation;
    if (strip_directory(request.input_file) == log_file_name) {
        std::cout << "Translator will not overwrite " << request.input_file << " with its log\n";
        return false;
    }
    const RecordLog log(keep_directory(request.input_file), control.core_folder);
    initialize_ran3(seed_from_clock);
    if (control.unknown_format) {
        log.failures() << "Unknown file format '" << *control.unknown_format << "'\n";
        return false;
    }
    if (request.input_format == request.output_format) return true;
    return guarded(project, [&](Project& target) { return translate(request, target); });
}

}  // namespace

bool run_control_file(const ControlFile& control) {
    global_errors.reset_counters();
    global_sum_stat = {};
    Project project;
    project.calc_settings.core_folder = control.core_folder;

    initialize_korvanel_global_objects(read_global_flags());
    const bool succeeded = control.task == BatchTask::translate ? process_translation(control, project)
                                                                : process_projects(control, project);
    const bool tables_written = close_global_streams();
    return succeeded && tables_written;
}

}  // namespace korv
