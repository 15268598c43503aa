#include "format/mantel_reader.hpp"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "core/errors.hpp"
#include "core/text.hpp"
#include "core/timed_step.hpp"
#include "format/external_file.hpp"
#include "format/key_values.hpp"
#include "format/mantel_matrix_reader.hpp"

namespace korv {
namespace {

constexpr std::string_view reporter = "Mantel::NewReadMantel()";
constexpr std::string_view aborting = ". Aborting reading project.";

/// Logs a line made of `parts`, reports the error and fails.
template <class... Parts>
bool reject(Message message, const Parts&... parts) {
    (current_message_stream() << ... << parts) << '\n';
    return refuse(reporter, message);
}

class SectionReader {
public:
    SectionReader(Mantel& mantel, LineSource& source, const ProjectText& file, MantelMarks& marks)
        : mantel_(mantel), source_(source), file_(file), found_(marks) {}

    bool read() {
        while (source_.next()) {
            if (!read_line()) return false;
        }
        return finish();
    }

private:
    /// A keyword counts wherever it stands in the line, even inside a name.
    bool holds(std::string_view keyword) const { return mentions(source_.line(), keyword); }

    bool read_line() {
        if (holds("YMATRIX") && !holds("YMATRIXLABELS")) return read_kind();
        if (holds("MATRIXSIZE")) return read_size();
        if (holds("MATRIXNUMBER")) return read_matrix_number();
        if (holds("YMATRIXLABELS") && !holds("USEDYMATRIXLABELS")) return read_labels();
        if (holds("DISTMATMANTEL")) return read_matrix();
        if (holds("USEDYMATRIXLABELS")) return read_used_labels();
        return true;
    }

    bool require_equal_sign(std::string_view keyword, Message message) const {
        return checkForPresenceOfEqualSign(source_, keyword) ||
               reject(message, "\tMissing '=' sign after keyword \"", keyword, "\" on line ",
                      source_.number(), aborting);
    }

    bool require_size(std::string_view keyword) const {
        return size_ > 0 ||
               reject(Message::unreadable_mantel_value, "\tKeyword ", keyword, " found on line ",
                      source_.number(), " before MatrixSize has been defined. Abort reading matrix.");
    }

    std::optional<double> require_number(std::string_view keyword, Message message) const {
        const std::optional<double> value = read_number(source_, keyword);
        if (!value) {
            const double leading_number = std::atof(std::string(get_value(source_.line())).c_str());
            reject(message, "Bad value (\"", leading_number, "\") assigned to ", keyword, " on line ",
                   source_.number(), aborting);
        }
        return value;
    }

    bool read_kind() {
        if (!require_equal_sign("YMatrix", Message::unreadable_mantel_value)) return false;
        const std::string_view name = readStringContent(source_, "YMatrix").text;
        if (name.empty()) {
            return reject(Message::unreadable_mantel_value, "\tProject file, Line #", source_.number(),
                          " : Invalid value ('\") assigned to keyword \"YMatrix\"");
        }
        const auto kind = std::ranges::find(YMatrixTypes, to_lower(name));
        if (kind == YMatrixTypes.end()) {
            return reject(Message::invalid_data_or_output, "\tInvalid YMatrix type (\"", name,
                          "\")defined on line ", source_.number(), aborting);
        }
        mantel_.YMatrix = static_cast<YMatrixKind>(kind - YMatrixTypes.begin());
        mantel_.needs_computed_distances |= mantel_.uses_fst();
        matrices_defined_ = mantel_.uses_fst() ? 1 : 0;
        return true;
    }

    bool read_size() {
        found_.MatrixSize = true;
        if (!require_equal_sign("MatrixSize", Message::unreadable_mantel_value)) return false;
        const std::optional<double> size = require_number("MatrixSize", Message::missing_matrix_size);
        if (!size) return false;
        if (*size < 3) {
            return reject(Message::invalid_matrix_size, "\tInvalid value assigned to MatrixSize on line ",
                          source_.number(), ". Value of MatrixSize needs to be at least 3", aborting);
        }
        if (found_.YMatrixLabels || found_.DistMatMantel) {
            return reject(Message::invalid_matrix_size, "\tKeyword MatrixSize found on line ",
                          source_.number(), " after labels or matrices have been defined", aborting);
        }
        size_ = static_cast<int>(*size);
        return true;
    }

    bool read_matrix_number() {
        found_.MatrixNumber = true;
        if (!require_equal_sign("MatrixNumber", Message::invalid_matrix_number)) return false;
        const std::optional<double> number = require_number("MatrixNumber", Message::missing_matrix_number);
        if (!number) return false;
        mantel_.MatrixNumber = static_cast<int>(*number);
        return (*number >= 2 && *number <= 3) ||
               reject(Message::invalid_matrix_number, "Invalid value (", mantel_.MatrixNumber,
                      ") assigned to MatrixNumber on line ", source_.number(),
                      ". Value needs to be either 2 or 3", aborting);
    }

    bool read_labels() {
        constexpr std::string_view keyword = "YMatrixLabels";
        found_.YMatrixLabels = true;
        if (!require_size(keyword)) return false;
        std::vector<std::string>& labels = mantel_.YMatrixLabels;
        labels.clear();
        if (!checkForPresenceOfEqualSign(source_, keyword)) return true;
        if (!read_label_block(keyword, labels, nullptr)) return false;
        if (std::ssize(labels) < size_) {
            return reject(Message::error_reading_haplotype_labels,
                          "\tInsufficient number of labels defined in YMatrixLabels section (", labels.size(),
                          " instead of ", size_, "). Aborting reading project");
        }
        return require_closing_brace(keyword);
    }

    bool read_used_labels() {
        constexpr std::string_view keyword = "UsedYMatrixLabels";
        found_.UsedYMatrixLabels = true;
        if (!require_size(keyword)) return false;
        std::vector<std::string>& labels = mantel_.UsedYMatrixLabels;
        labels.clear();
        if (checkForPresenceOfEqualSign(source_, keyword)) {
            const Labels defined(mantel_.YMatrixLabels.begin(), mantel_.YMatrixLabels.end());
            if (!read_label_block(keyword, labels, &defined) || !require_closing_brace(keyword)) return false;
        }
        return labels.size() >= 2 ||
               reject(Message::invalid_distance_matrix_size, "\tToo few labels (", labels.size(),
                      ") defined in UsedYMatrixLabels section. At least 2 labels need to be defined",
                      aborting);
    }

    using Labels = std::unordered_set<std::string_view>;

    /// Reads up to the line with the closing brace, or to the end of the file. `allowed` is null for the
    /// block that defines the labels, which must not run into the blocks that follow it.
    bool read_label_block(std::string_view keyword, std::vector<std::string>& labels, const Labels* allowed) {
        for (bool opened = false;;) {
            const bool closed = contains(source_.line(), '}');
            opened = opened || contains(source_.line(), '{');
            if (closed && !opened) {
                return reject(Message::error_reading_haplotype_labels, "\tMissing opening brace in ", keyword,
                              " definition. Aborting reading project");
            }
            if (opened && !take_labels(keyword, labels, allowed)) return false;
            if (closed || !source_.next()) return true;
            const bool at_next_block = !allowed && (holds("DISTMATMANTEL") || holds("USEDYMATRIXLABELS"));
            if (at_next_block && !require_closing_brace(keyword)) return false;
        }
    }

    bool take_labels(std::string_view keyword, std::vector<std::string>& labels,
                     const Labels* allowed) const {
        for (const std::string_view label : listed_names(after(source_.line(), '{'))) {
            if (std::ssize(labels) == size_) {
                return reject(Message::error_reading_haplotype_labels, "\tToo many labels found on line ",
                              source_.number(), ". Check ", keyword, " definition. Abort reading project.");
            }
            if (allowed && !allowed->contains(label)) {
                return reject(Message::unreadable_used_y_labels, "\tLabel \"", label, "\" defined on line ",
                              source_.number(), " has not been defined previously in YMatrixLabels section",
                              aborting);
            }
            labels.emplace_back(label);
        }
        return true;
    }

    bool require_closing_brace(std::string_view keyword) const {
        return contains(source_.line(), '}') ||
               reject(Message::error_reading_haplotype_labels, "\tMissing closing brace in ", keyword,
                      " definition", aborting);
    }

    bool read_matrix() {
        found_.DistMatMantel = true;
        ++matrices_defined_;
        if (!contains(source_.line(), "EXTERN")) return read_matrix_block(source_, false);

        const std::optional<std::string> text = open_external(external_matrix, source_, file_, reporter);
        if (!text) return false;
        global_errors.report(Severity::warning, reporter, Message::reading_external_matrix);
        LineSource lines(*text);
        return read_matrix_block(lines, true);
    }

    bool read_matrix_block(LineSource& lines, bool external) {
        const LoggedStep step("\t\tReading Mantel distance matrix ...\n");
        const std::array slots{&mantel_.MatY, &mantel_.MatX1, &mantel_.MatX2};
        if (matrices_defined_ <= std::ssize(slots)) {
            std::optional<TriMat> matrix = newReadmatrixData(lines, size_, external);
            if (!matrix) {
                current_message_stream()
                    << "\t\tProblems in reading DisMatMantel section... aborting reading  project file.\n\n";
                return false;
            }
            *slots[matrices_defined_ - 1] = std::move(*matrix);
        }
        step.done() << '\n';
        return true;
    }

    bool finish() const {
        // The project is refused all the same, for the missing keyword.
        if (found_.YMatrixLabels && !found_.UsedYMatrixLabels) {
            current_message_stream()
                << "\tWarning: Section UsedYMatrixLabels not found. We shall assume that all "
                   "labels previously defined in section YMatrixLabels are valid\n";
        }
        return matrices_defined_ == mantel_.MatrixNumber ||
               reject(Message::unreadable_mantel_matrices, "\tUnexpected number of matrices defined (",
                      matrices_defined_, " instead of ", mantel_.MatrixNumber, ')', aborting);
    }

    Mantel& mantel_;
    LineSource& source_;
    const ProjectText& file_;
    MantelMarks& found_;
    int size_ = 0;
    /// A Y matrix that the run computes, as it does by default, counts as the first.
    int matrices_defined_ = 1;
};

}  // namespace

bool NewReadMantel(Mantel& mantel, LineSource& source, const ProjectText& file, MantelMarks& marks) {
    return SectionReader(mantel, source, file, marks).read();
}

}  // namespace korv
