#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/matrices.hpp"
#include "format/keyword_lexer.hpp"

namespace korv {

struct TriangleLayout {
    int size;
    std::string_view reporter;
    bool single_precision = false;
    /// Receives the label that begins each row; null when the rows have none.
    std::vector<std::string>* row_labels = nullptr;
};

/// Reads a lower triangle with its diagonal, one row to a line. A wide matrix may be wrapped into blocks of
/// columns: the first row that ends just before its diagonal sets the width of its block.
std::optional<TriMat> read_triangle(KeywordLexer& lexer, const TriangleLayout& layout);

/// Whether the line that holds a matrix's labels ends after them.
bool finish_label_line(KeywordLexer& lexer, std::string_view reporter);

}  // namespace korv
