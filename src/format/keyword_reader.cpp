#include "format/keyword_reader.hpp"

#include "core/timed_step.hpp"
#include "format/keyword_haplotypes.hpp"
#include "format/keyword_matrices.hpp"
#include "format/keyword_profile.hpp"
#include "format/keyword_samples.hpp"
#include "format/keyword_structure.hpp"
#include "format/keyword_subsections.hpp"

namespace korv {

namespace {

constexpr auto reporter = "Project::open()";

template <class Read>
bool logged(std::string_view content, Read read) {
    const LoggedStep step("\tReading " + std::string(content) + " ...\n");
    if (!read()) return false;
    step.done();
    return true;
}

bool read_samples(Project& project, KeywordLexer& lexer, const ProjectText& file) {
    if (!logged("sample data", [&] { return Read(project, lexer, file); })) {
        current_message_stream() << "\n\tUnable to read the specified number of populations.\n\n";
        return false;
    }
    if (project.profile.UsedHaplList != "NONE" && project.haplo_list.empty()) {
        global_errors.report(Severity::warning, reporter, Message::haplotype_list_found_empty);
    }
    return true;
}

bool read_subsection(Subsection subsection, Project& project, KeywordLexer& lexer, const ProjectText& file) {
    switch (subsection) {
        case Subsection::distance_matrix:
            return logged("distance matrix",
                          [&] { return get_settings(project.user_dist_mat, lexer, file); });
        case Subsection::haplotype_definition:
            // Haplotypic samples point into the list, which cannot be replaced under them.
            if (!project.samples.empty() && !project.haplo_list.empty()) {
                return refuse(reporter, Message::error_reading_haplotype_list);
            }
            return logged("haplotype list",
                          [&] { return get_settings(project.haplo_list, lexer, project.profile, file); });
        case Subsection::samples: return read_samples(project, lexer, file);
        case Subsection::structure:
            if (project.samples.empty()) return refuse(reporter, Message::structure_without_samples);
            return logged("genetic structure", [&] { return open_structure(project, lexer, file); });
        case Subsection::mantel:
            if (project.samples.empty()) return refuse(reporter, Message::mantel_without_samples);
            return logged("mantel section", [&] { return get_settings(project.mantel, lexer, file); });
    }
    return false;
}

}  // namespace

OpenOutcome open_project(Project& project, const ProjectText& file) {
    project.clean_up();
    project.profile = {};
    KeywordLexer lexer(file.text());

    const LoggedStep profile_step("Reading general settings in input file ...\n");
    if (!get_profile_settings(project.profile, lexer)) {
        refuse(reporter, Message::unreadable_profile);
        return OpenOutcome::failed;
    }
    profile_step.done();

    const LoggedStep data_step("Reading data section in input file ...\n");
    const OpenOutcome outcome = read_subsections(lexer, reporter, [&](Subsection subsection) {
        return read_subsection(subsection, project, lexer, file);
    });
    if (outcome == OpenOutcome::read) data_step.done();
    return outcome;
}

}  // namespace korv
