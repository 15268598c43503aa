#include "format/triangle_rows.hpp"

#include <algorithm>
#include <optional>

#include "core/conversions.hpp"
#include "core/errors.hpp"
#include "core/text.hpp"

namespace korv {

bool TriangleRows::read(std::string_view numbers, int line_number, bool diagonal_optional) {
    std::ostream& log = current_message_stream();
    const int length = rows_ + 1;
    for (int column = 1; column <= length; ++column) {
        const std::string_view word = pop_word(numbers);
        const bool omitted_diagonal = diagonal_optional && column == length && word.empty();
        if (const std::optional<double> value = omitted_diagonal ? 0.0 : parse_distance(word)) {
            cells_.push_back(*value);
            continue;
        }
        if (word.empty()) {
            log << "\tUnable to read distance #";
        } else {
            log << "\tBad value (\"" << word << "\") for distance #";
        }
        log << column << " on line " << line_number << ". Aborting reading distance matrix.\n";
        return refuse(reporter_, Message::error_reading_matrix_values);
    }
    ++rows_;

    int words = length;
    while (!pop_word(numbers).empty()) ++words;
    if (words > length) {
        log << "\tWarning:  Too many distances are defined on line " << line_number << '(' << words
            << " instead of " << length << ")\n";
        global_errors.report(Severity::warning, reporter_, Message::invalid_matrix_size);
    }
    return true;
}

TriMat TriangleRows::matrix() const {
    TriMat matrix(rows_);
    auto next = cells_.begin();
    for (int row = 0; row < rows_; next += ++row) std::copy_n(next, row + 1, matrix.row(row).begin());
    return matrix;
}

}  // namespace korv
