#include "format/project_reader.hpp"

#include <optional>
#include <string>

#include "core/errors.hpp"
#include "core/timed_step.hpp"
#include "format/dist_mat_reader.hpp"
#include "format/external_file.hpp"
#include "format/haplotype_list_reader.hpp"
#include "format/key_values.hpp"
#include "format/mantel_reader.hpp"
#include "format/profile_reader.hpp"
#include "format/required_keywords.hpp"
#include "format/samples_reader.hpp"
#include "format/structure_reader.hpp"

namespace korv {

namespace {

constexpr auto reporter = "Project::newOpen()";

class ProjectReader {
public:
    ProjectReader(Project& project, const ProjectText& file)
        : project_(project), file_(file), source_(file.lines()) {}

    bool read_lines() {
        while (!stopped_ && source_.next()) {
            if (source_.has_key("[PROFILE]")) marks_.keywords.insert("[PROFILE]");
            // The samples are built on the profile and the haplotype list, which cannot change under them.
            if (!marks_.met("[SAMPLES]") && !read_keyword_line()) return false;
            if (source_.has_key("[STRUCTURE]") && !read_structure()) return false;
            if (source_.has_key("[MANTEL]") && !read_mantel()) return false;
        }
        return true;
    }

    const ProjectMarks& marks() const { return marks_; }

private:
    bool read_keyword_line() {
        const KeywordOutcome outcome = read_profile_keyword(project_.profile, source_, marks_.keywords);
        if (outcome != KeywordOutcome::not_mine) return outcome == KeywordOutcome::read;
        if (meets("[DATA]")) return true;
        if (meets("HAPLOTYPEDEFINITION")) return begin_haplotype_definition();
        if (meets("HAPLLISTNAME")) return read_haplotype_list_name();
        if (!source_.has_key("USEDHAPLLIST") && meets("HAPLLIST")) return read_haplotype_list();
        if (meets("DISTANCEMATRIX")) return begin_distance_matrix();
        if (meets("MATRIXNAME")) return read_matrix_name();
        if (meets("MATRIXSIZE")) return read_matrix_size();
        if (meets("LABELPOSITION")) return read_label_position();
        if (meets("MATRIXDATA")) return read_matrix_data();
        if (meets("[SAMPLES]")) return read_samples();
        return true;
    }

    /// Whether the line holds the key, which is then marked as met.
    bool meets(std::string_view key) {
        if (!source_.has_key(key)) return false;
        marks_.keywords.insert(key);
        return true;
    }

    std::ostream& log_misplaced(std::string_view keyword, std::string_view section) const {
        return log_line_fault(source_)
               << keyword << " keyword declared before the beginning of the '" << section << "' section...";
    }

    bool begin_haplotype_definition() {
        if (!marks_.met("[DATA]")) log_misplaced("HaplotypeDefinition", "Data") << '\n';
        project_.haplo_list.truncate(0);
        return true;
    }

    bool read_haplotype_list_name() {
        if (!marks_.met("HAPLOTYPEDEFINITION")) log_misplaced("HaplListName", "HaplotypeDefinition") << '\n';
        if (!checkForPresenceOfEqualSign(source_, "HaplListName")) return true;
        const QuotedText name = readStringContent(source_, "HaplListName");
        project_.haplo_list.HaplListName = name.text;
        if (!name) stop(Message::bad_hapl_list_name);
        return true;
    }

    bool read_haplotype_list() {
        if (!marks_.met("HAPLOTYPEDEFINITION")) {
            log_misplaced("HaplList", "HaplotypeDefinition") << "\n\t Stopping reading input file!\n";
            return false;
        }
        const LoggedStep step("Reading Haplotype List ...\n");
        std::optional<std::string> external;
        if (source_.is_extern()) {
            external = open_external(external_haplotype_list, source_, file_, reporter);
            if (!external) return false;
        }
        LineSource external_lines(external ? std::string_view(*external) : "");
        LineSource& lines = external ? external_lines : source_;
        if (!NewReadHaplotypeList(project_.haplo_list, lines, project_.profile, external.has_value()))
            return false;
        step.done();
        return true;
    }

    bool begin_distance_matrix() const {
        if (marks_.met("[DATA]")) return true;
        log_misplaced("DistanceMatrix", "Data") << ", aborting project reading!\n";
        return false;
    }

    /// The name is optional, so a name that cannot be read costs the name only, not the project.
    bool read_matrix_name() {
        if (!checkForPresenceOfEqualSign(source_, "MatrixName")) return true;
        const QuotedText name = readStringContent(source_, "MatrixName");
        project_.user_dist_mat.MatrixName = name ? name.text : "undefined";
        if (name) return true;
        current_message_stream() << "\tWarning: Unable to read MatrixName on line " << source_.number()
                                 << '\n';
        global_errors.report(Severity::warning, reporter, Message::error_reading_distance_matrix);
        return true;
    }

    bool read_matrix_size() {
        if (!checkForPresenceOfEqualSign(source_, "MatrixSize")) return true;
        const std::optional<double> size = read_number(source_, "MatrixSize");
        if (size && *size <= 0.0) {
            current_message_stream() << "\tBad size (" << *size << ") for distance matrix \""
                                     << project_.user_dist_mat.MatrixName << "\". Check size (" << *size
                                     << ") reported on line " << source_.number() << '\n';
            return refuse(reporter, Message::invalid_matrix_size);
        }
        // After the data, a size would stand for a matrix that was never read.
        if (!size || *size < 1.0 || (marks_.met("MATRIXDATA") && matrix_size_ == 0)) {
            current_message_stream() << "\tWarning: Unable to read MatrixSize on line " << source_.number()
                                     << ". Aborting project reading.\n";
            return refuse(reporter, Message::invalid_matrix_size);
        }
        matrix_size_ = static_cast<int>(*size);
        return true;
    }

    bool read_label_position() {
        if (!checkForPresenceOfEqualSign(source_, "LabelPosition")) return true;
        const bool line = mentions(source_.line(), "LINE");
        label_position_ = line ? LabelPosition::line : LabelPosition::column;
        if (line || mentions(source_.line(), "COLUMN")) return true;
        current_message_stream() << "\tInvalid keyword for LabelPosition on line" << source_.number()
                                 << ". Aborting reading project.\n";
        return refuse(reporter, Message::invalid_label_position);
    }

    bool read_matrix_data() {
        std::optional<std::string> external;
        if (source_.is_extern()) {
            external = open_external(external_matrix, source_, file_, reporter);
            if (!external) return false;
            global_errors.report(Severity::warning, reporter, Message::reading_external_matrix);
        }
        const LoggedStep step("\tReading distance matrix ...\n");
        LineSource external_lines(external ? std::string_view(*external) : "");
        LineSource& lines = external ? external_lines : source_;
        if (!ReadDistanceMatrix(project_.user_dist_mat, matrix_size_, label_position_, lines,
                                external.has_value())) {
            current_message_stream()
                << "\t\tProblems in reading DistanceMatrix section... aborting reading  project file.\n\n";
            return false;
        }
        step.done() << '\n';
        return true;
    }

    bool read_samples() {
        const LoggedStep step("\tReading Samples section ...\n");
        if (!NewRead(project_, source_, file_, marks_.samples)) {
            current_message_stream()
                << "\tProblems in reading Samples section... aborting reading  project file.\n\n";
            return false;
        }
        step.done("done reading Samples section!");
        return true;
    }

    /// Marks a section that names samples, and checks that there are some.
    bool begin_after_samples(std::string_view header, Message refusal) {
        marks_.keywords.insert(header);
        if (!project_.samples.empty()) return true;
        if (marks_.met("[SAMPLES]")) {
            current_message_stream() << "No samples were defined before the " << header
                                     << " section. Aborting reading project\n";
        } else {
            current_message_stream()
                << header << " section defined before the [SAMPLES] section. Aborting reading project\n";
        }
        return refuse(reporter, refusal);
    }

    bool read_structure() {
        if (!begin_after_samples("[STRUCTURE]", Message::structure_without_samples)) return false;
        const LoggedStep step("\tReading genetic structure ...\n");
        if (!NewReadStructure(project_.structure, source_, project_.samples, marks_.structure)) return false;
        step.done("done reading genetic structure!");
        return true;
    }

    bool read_mantel() {
        if (!begin_after_samples("[MANTEL]", Message::mantel_without_samples)) return false;
        const LoggedStep step("\tReading mantel section ...\n");
        if (!NewReadMantel(project_.mantel, source_, file_, marks_.mantel)) return false;
        step.done();
        return true;
    }

    /// Ends the reading before the samples, so that the closing checks fail the project.
    void stop(Message warning) {
        global_errors.report(Severity::warning, reporter, warning);
        stopped_ = true;
    }

    Project& project_;
    const ProjectText& file_;
    LineSource source_;
    ProjectMarks marks_;
    bool stopped_ = false;
    int matrix_size_ = 0;
    LabelPosition label_position_ = LabelPosition::line;
};

}  // namespace

bool newOpen(Project& project, const ProjectText& file) {
    const LoggedStep step("Reading input file ...\n");
    project.clean_up();
    project.profile = {};
    ProjectReader reader(project, file);
    if (!reader.read_lines()) return false;
    const bool complete = check_required_keywords(reader.marks(), project.profile);
    step.done();
    return complete || refuse(reporter, Message::missing_required_keywords);
}

}  // namespace korv
