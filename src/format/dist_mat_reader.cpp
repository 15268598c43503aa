#include "format/dist_mat_reader.hpp"

#include <string>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/text.hpp"
#include "format/triangle_rows.hpp"

namespace korv {

namespace {

constexpr auto reporter = "DistMat::ReadDistanceMatrix()";

/// Gathers the data before the matrix is made, so that a mistaken size allocates nothing.
class MatrixReader {
public:
    MatrixReader(int size, LineSource& source) : size_(size), source_(source) {}

    bool read_label_line() {
        source_.next();
        std::string_view rest = source_.line();
        if (contains(rest, '}')) {
            current_message_stream() << "\tUnexpected closing brace found on line " << source_.number()
                                     << ". Aborting reading distance matrix.\n";
            return refuse(reporter, Message::error_reading_haplotype_labels);
        }
        while (std::ssize(labels_) < size_) {
            const std::string_view label = pop_field(rest);
            if (label.empty()) {
                current_message_stream()
                    << "\tMissing labels on line " << source_.number() << ". Only " << labels_.size()
                    << " labels were found while " << size_
                    << " were expected. Last correctly read label was \""
                    << (labels_.empty() ? "" : labels_.back()) << "\". Aborting reading Distance Matrix\n";
                return refuse(reporter, Message::error_reading_haplotype_labels);
            }
            labels_.emplace_back(label);
        }
        if (!rest.empty()) {
            current_message_stream() << "\tWarning: More labels than anticipated (" << size_
                                     << ") are declared on line " << source_.number() << '\n';
            global_errors.report(Severity::warning, reporter, Message::invalid_matrix_size);
        }
        return true;
    }

    bool read_rows(bool labelled) {
        for (int row = 0; row < size_; ++row) {
            if (!source_.next()) {
                current_message_stream()
                    << "\tInvalid dimension for distance matrix: " << size_
                    << " rows were expected, but only " << row << " were found. Aborting reading project.\n";
                return refuse(reporter, Message::error_reading_matrix_values);
            }
            const std::size_t brace = source_.line().find('}');
            closed_ |= brace != std::string_view::npos;
            std::string_view rest = source_.line().substr(0, brace);
            if (labelled && !read_label(rest, row)) return false;
            if (!rows_.read(rest, source_.number(), labelled || row > 0)) return false;
        }
        return true;
    }

    bool find_closing_brace(std::string_view matrix_name) {
        while (!closed_ && source_.next()) {
            closed_ = contains(source_.line(), '}');
            if (source_.has_key("[SAMPLES]") || source_.has_key("[STRUCTURE]") || source_.has_key("[MANTEL]"))
                break;
        }
        if (closed_) return true;
        current_message_stream() << "\tNo closing brace in Matrix Data \"" << matrix_name
                                 << "\"definition. Aborting reading project.\n";
        return refuse(reporter, Message::error_reading_matrix_data);
    }

    void store(DistMat& matrix) {
        static_cast<TriMat&>(matrix) = rows_.matrix();
        matrix.MatrixSize = size_;
        matrix.HaplLabels = std::move(labels_);
    }

private:
    bool read_label(std::string_view& rest, int row) {
        if (!labels_.emplace_back(pop_field(rest)).empty()) return true;
        current_message_stream() << "\tUnable to read label #" << row + 1 << " on line " << source_.number()
                                 << ". Aborting reading Distance Matrix\n";
        return refuse(reporter, Message::error_reading_haplotype_labels);
    }

    int size_;
    LineSource& source_;
    std::vector<std::string> labels_;
    TriangleRows rows_{reporter};
    bool closed_ = false;
};

}  // namespace

bool ReadDistanceMatrix(DistMat& matrix, int size, LabelPosition labels, LineSource& source, bool external) {
    MatrixReader reader(size, source);
    if (labels == LabelPosition::line && !reader.read_label_line()) return false;
    if (!reader.read_rows(labels == LabelPosition::column)) return false;
    if (!external && !reader.find_closing_brace(matrix.MatrixName)) return false;
    reader.store(matrix);
    return true;
}

}  // namespace korv
