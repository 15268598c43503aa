#pragma once

#include <string_view>
#include <vector>

#include "core/matrices.hpp"

namespace korv {

/// Gathers a lower triangle row by row. The matrix is made last, so that a size which the file does not back
/// with data takes no memory.
class TriangleRows {
public:
    /// Faults are logged under `reporter`.
    explicit TriangleRows(std::string_view reporter) : reporter_(reporter) {}

    /// Takes the next row from the numbers of a line. Surplus numbers draw a warning.
    bool read(std::string_view numbers, int line_number, bool diagonal_optional = false);

    TriMat matrix() const;

private:
    std::string_view reporter_;
    int rows_ = 0;
    std::vector<double> cells_;
};

}  // namespace korv
