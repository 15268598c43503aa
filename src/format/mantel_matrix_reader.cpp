#include "format/mantel_matrix_reader.hpp"

#include <algorithm>
#include <vector>

#include "core/conversions.hpp"
#include "core/errors.hpp"
#include "core/text.hpp"

namespace korv {
namespace {

void report(Severity severity, Message message) {
    global_errors.report(severity, "Mantel::newReadmatrixData()", message);
}

/// Appends the first `length` numbers of the current line to `cells`.
bool read_row(const LineSource& source, int length, std::vector<double>& cells) {
    std::ostream& log = current_message_stream();
    std::string_view text = before(source.line(), '}');
    for (int column = 1; column <= length; ++column) {
        const std::string_view word = pop_word(text);
        if (const std::optional<double> value = parse_double(word)) {
            cells.push_back(*value);
            continue;
        }
        if (word.empty()) {
            log << "\tUnable to read distance #";
        } else {
            log << "\tBad value (\"" << word << "\") for distance #";
        }
        log << column << " on line " << source.number() << ". Aborting reading distance matrix.\n";
        report(Severity::error, Message::error_reading_matrix_values);
        return false;
    }
    int words = length;
    while (!pop_word(text).empty()) ++words;
    if (words > length) {
        log << "\tWarning:  Too many distances are defined on line " << source.number() << '(' << words
            << " instead of " << length << ")\n";
        report(Severity::warning, Message::invalid_matrix_size);
    }
    return true;
}

bool only_blank_lines_left(LineSource source) {
    while (source.next()) {
        if (!source.line().empty()) return false;
    }
    return true;
}

bool skip_to_closing_brace(LineSource& source) {
    while (source.next()) {
        if (contains(source.line(), '}')) return true;
    }
    current_message_stream() << "\tNo closing brace in distance matrix definition up to line "
                             << source.number() + 1 << ". Aborting reading project.\n";
    report(Severity::error, Message::error_reading_matrix_data);
    return false;
}

}  // namespace

std::optional<TriMat> newReadmatrixData(LineSource& source, int size, bool external) {
    if (only_blank_lines_left(source)) {
        current_message_stream() << "\tInvalid dimension for distance matrix: " << size
                                 << " rows were expected, but only 0 were found. Aborting reading project.\n";
        report(Severity::error, Message::error_reading_matrix_values);
        return std::nullopt;
    }
    // The matrix is made last, so that a size which the file does not back with data takes no memory.
    std::vector<double> cells;
    bool closed = false;
    for (int row = 0; row < size; ++row) {
        source.next();
        closed = closed || contains(source.line(), '}');
        if (!read_row(source, row + 1, cells)) return std::nullopt;
    }
    if (!closed && !external && !skip_to_closing_brace(source)) return std::nullopt;

    TriMat matrix(size);
    auto next = cells.begin();
    for (int row = 0; row < size; next += ++row) std::copy_n(next, row + 1, matrix.row(row).begin());
    return matrix;
}

}  // namespace korv
