#include "format/keyword_triangle.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/conversions.hpp"

namespace korv {

namespace {

/// Gathers the rows before the matrix is made, so that a mistaken size allocates nothing.
class TriangleReader {
public:
    TriangleReader(KeywordLexer& lexer, const TriangleLayout& layout)
        : lexer_(lexer), layout_(layout), width_(layout.size) {}

    std::optional<TriMat> read() {
        const int size = layout_.size;
        for (; first_column_ < size; width_ = size - width_) {
            for (int row = first_column_; row < size; ++row) {
                if (!read_row(row)) return {};
            }
            first_column_ += width_;
        }
        TriMat matrix(size);
        for (int row = 0; row < size; ++row) std::ranges::copy(rows_[row], matrix.row(row).begin());
        return matrix;
    }

private:
    bool read_row(int row) {
        lexer_.skip_space();
        if (first_column_ == 0) rows_.emplace_back();
        if (std::vector<std::string>* labels = layout_.row_labels) {
            labels->resize(rows_.size());
            (*labels)[row] = lexer_.read_token("#}");
            if ((*labels)[row].empty()) return refuse(layout_.reporter, Message::missing_haplotype_labels);
        }
        for (int column = first_column_; column <= row; ++column) {
            if (column - first_column_ == width_) return lexer_.is_end_of_line();
            if (lexer_.is_end_of_line()) return cut_row(row, column);
            if (!read_value(row, column)) return false;
        }
        return true;
    }

    bool cut_row(int row, int column) {
        width_ = column - first_column_;
        if (column == row && width_ > 0) return true;
        const std::string index = std::to_string(row);
        return fail("->Line " + index + " contains more than " + index + " distances.");
    }

    bool read_value(int row, int column) {
        const auto place = [=] {
            return "line " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
        };
        if (!begins_number(lexer_.rest())) return fail("->" + place());
        const std::optional<double> value = parse_double(numeric_part(lexer_.read_token("}")));
        const bool single = layout_.single_precision;
        if (!value || (single && std::abs(*value) > std::numeric_limits<float>::max()))
            return fail(" (" + place() + ')');
        rows_[row].push_back(single ? static_cast<float>(*value) : *value);
        return true;
    }

    bool fail(const std::string& place) const {
        return refuse(std::string(layout_.reporter) + place, Message::error_reading_matrix_values);
    }

    KeywordLexer& lexer_;
    const TriangleLayout& layout_;
    std::vector<std::vector<double>> rows_;
    int first_column_ = 0;
    int width_;
};

}  // namespace

std::optional<TriMat> read_triangle(KeywordLexer& lexer, const TriangleLayout& layout) {
    return TriangleReader(lexer, layout).read();
}

bool finish_label_line(KeywordLexer& lexer, std::string_view reporter) {
    lexer.skip_punctuation("\n}");
    return lexer.accept('\n') || refuse(reporter, Message::error_reading_haplotype_labels);
}

}  // namespace korv
