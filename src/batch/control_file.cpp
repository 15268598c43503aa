#include "batch/control_file.hpp"

#include <utility>

#include "core/conversions.hpp"
#include "core/text.hpp"

namespace korv {
namespace {

constexpr std::pair<std::string_view, FileFormat> format_words[] = {
    {"Korvanel", FileFormat::korvanel}, {"Genepop", FileFormat::genepop}, {"Phylip", FileFormat::phylip},
    {"Mega", FileFormat::mega},         {"Biosys", FileFormat::biosys},   {"Tavernix", FileFormat::tavernix},
};

bool pop_flag(std::string_view& text) {
    return string_to_int(pop_line(text)) != 0;
}

FileFormat pop_format(std::string_view& text, ControlFile& control) {
    const std::string_view line = pop_line(text);
    for (const auto& [word, format] : format_words) {
        if (line == word) return format;
    }
    control.unknown_format = line;
    return FileFormat::korvanel;
}

void parse_translation(std::string_view text, ControlFile& control) {
    TranslationRequest& request = control.translation;
    request.core_folder = control.core_folder;
    request.input_format = pop_format(text, control);
    request.output_format = pop_format(text, control);
    request.input_file = pop_line(text);
    request.output_file = pop_line(text);
    if (request.input_format == FileFormat::genepop) request.genepop_is_genotypic = pop_flag(text);
    if (request.input_format == FileFormat::tavernix) {
        request.tavernix_matrix_file = pop_line(text);
        request.tavernix_sample_prefix = pop_line(text);
    }
}

std::vector<ProjectRecord> parse_projects(std::string_view text) {
    std::vector<ProjectRecord> projects;
    while (!text.empty()) {
        const std::string_view path = pop_line(text);
        if (path == "end" || path == "END") break;
        ProjectRecord& record = projects.emplace_back();
        record.path = path;
        if (text.empty()) break;
        record.append_flag = pop_flag(text);
        record.keep_null_distrib = pop_flag(text);
    }
    return projects;
}

}  // namespace

ControlFile parse_control_file(std::string_view text) {
    ControlFile control;
    std::string& folder = control.core_folder;
    folder = pop_line(text);
    if (!folder.empty() && !folder.ends_with('/') && !folder.ends_with('\\')) folder += '/';

    const std::string_view word = pop_line(text);
    if (word == "translate") {
        control.task = BatchTask::translate;
        parse_translation(text, control);
        return control;
    }
    if (word == "explore") control.task = BatchTask::explore;
    if (word == "use_ass_settings") control.task = BatchTask::run_associated_settings;
    control.settings_path =
        word == "use_spe_settings" ? std::string(pop_line(text)) : folder + default_settings_name;
    control.projects = parse_projects(text);
    return control;
}

}  // namespace korv
