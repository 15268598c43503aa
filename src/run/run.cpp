#include "run/run.hpp"

#include <filesystem>
#include <optional>
#include <utility>

#include "core/errors.hpp"
#include "core/files.hpp"
#include "core/paths.hpp"
#include "core/progress.hpp"
#include "format/cleaner.hpp"
#include "format/project_reader.hpp"
#include "project/normalisation.hpp"
#include "report/result_files.hpp"
#include "run/explore.hpp"
#include "run/levels.hpp"
#include "run/run_blocks.hpp"
#include "run/task_checks.hpp"
#include "run/work_estimate.hpp"

namespace korv {
namespace {

/// With slashes, on the systems where a backslash separates folders.
std::string portable_path(const std::string& path) {
    return std::filesystem::path(path).generic_string();
}

/// The results are named after the cleaned copy and lie beside it.
bool make_cleaned_copy(cleaner& copy, const ProjectText& text, settings& options) {
    if (!copy.clean_files(text)) {
        current_message_stream() << "\nAn error has occurred while cleaning-up the project...\n\n";
        return false;
    }
    options.current_project_path = portable_path(copy.first_file_name());
    options.result_folder = portable_path(copy.result_folder());
    options.result_page_name =
        remove_extension(options.current_project_path) + (options.XMLOutput ? ".xml" : ".htm");
    return true;
}

/// Takes the text, which is as large as the file and not needed afterwards.
bool read_project(Project& project, ProjectText text) {
    settings& options = project.calc_settings;
    // The profile is still that of the batch's previous project.
    current_message_stream() << "\nReading Project: " << project.profile.Title << '\n';
    progress.print_progress("Opening Project...");
    if (!newOpen(project, text)) {
        current_message_stream() << "Error opening project... " << options.current_project_path << '\n';
        write_error_profile(options.core_folder);
        return false;
    }
    options.data_type = project.profile.DataType;
    options.genotypic_data = project.profile.GenotypicData;
    options.gametic_phase = project.profile.GameticPhase;
    if (project.mantel.needs_computed_distances) options.ComputeDistanceMatrixAMOVA = true;
    return true;
}

void normalise_sequences(Project& project, Document& document) {
    convert_dna_upper(project);
    if (!project.profile.sequence_data() || project.profile.LocusSeparator == no_separator) return;
    rm_separators(project);
    document << "\nWarning: The locus separator has been removed\n-------\n\n";
    current_message_stream() << "\nWarning: The locus separator has been removed\n\n";
}

bool analyse(Project& project, Document& document) {
    settings& options = project.calc_settings;
    document.add_result_link(1, "_run_information", "Settings");
    normalise_sequences(project, document);
    print_project_information(document, project.profile);
    print_settings_block(document, options);
    current_message_stream() << '\n' << rule('-', 72) << '\n';

    if (!make_run_possible(project, document)) {
        document << "\nOne of the scheduled task is not possible with these data,\n"
                 << "for more details look into 'Korvanel_log.txt'\n";
        return false;
    }
    progress.total_work = estimate_work(project.samples, project.structure.NbGroups(), options);
    progress.work_done = 0.0;
    if (!options.genotypic_data || (!options.gametic_phase && options.ComputeConventionalFST)) {
        options.IncludeIndividualLevel = false;
    }
    run_levels(project, document);
    return true;
}

}  // namespace

bool run(Project& project) {
    settings& options = project.calc_settings;
    std::optional<ProjectText> text = ProjectText::load(options.current_project_path);
    if (!text) return refuse("Project::run()", Message::cannot_open_project_file);
    const WriteWatch writes;
    cleaner copy;
    if (!make_cleaned_copy(copy, *text, options)) return false;

    const Stopwatch stopwatch;
    const std::string start_stamp = time_stamp();
    ResultFiles files({options.result_page_name, options.current_project_path, options.core_folder},
                      options.XMLOutput ? Form::xml : Form::html, options.append_flag, start_stamp);
    if (!files.is_open()) return false;
    Document& document = files.document();
    print_run_block(document, ++project.run_number, start_stamp);

    const bool was_read = read_project(project, std::move(*text));
    const bool complete = was_read && analyse(project, document);
    project.clean_up();
    progress.total_work = 0.0;
    if (!complete) return false;

    progress.print_progress(" Computations are over");
    print_end_block(document, project.run_number, time_stamp(), stopwatch.milliseconds());
    return files.finish() && writes.all_written();
}

}  // namespace korv
