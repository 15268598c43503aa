#include "format/mantel_matrix_reader.hpp"

#include "core/errors.hpp"
#include "core/text.hpp"
#include "format/triangle_rows.hpp"

namespace korv {
namespace {

constexpr auto reporter = "Mantel::newReadmatrixData()";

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
                             << source.number() << ". Aborting reading project.\n";
    return refuse(reporter, Message::error_reading_matrix_data);
}

}  // namespace

std::optional<TriMat> newReadmatrixData(LineSource& source, int size, bool external) {
    if (only_blank_lines_left(source)) {
        current_message_stream() << "\tInvalid dimension for distance matrix: " << size
                                 << " rows were expected, but only 0 were found. Aborting reading project.\n";
        global_errors.report(Severity::error, reporter, Message::error_reading_matrix_values);
        return std::nullopt;
    }
    TriangleRows rows(reporter);
    bool closed = false;
    for (int row = 0; row < size; ++row) {
        source.next();
        closed = closed || contains(source.line(), '}');
        if (!rows.read(before(source.line(), '}'), source.number())) return std::nullopt;
    }
    if (!closed && !external && !skip_to_closing_brace(source)) return std::nullopt;

    return rows.matrix();
}

}  // namespace korv
