#pragma once

#include <functional>
#include <iosfwd>

namespace korv {

/// The cells that a table of samples against samples shows.
enum class Shape {
    square,
    with_diagonal,
    below_diagonal,
    /// Below the diagonal, without the numbers of the empty first row and last column.
    trimmed
};

/// The number of cells in a row, counted from 0, of a table of `size` samples.
int row_length(Shape shape, int row, int size);

struct TableLayout {
    /// The usual layout for cells of this width.
    TableLayout(Shape shape, int width) : TableLayout(shape, width + 2, 2 * width + 2, width) {}
    TableLayout(Shape shape, int label_width, int first_heading_width, int heading_width)
        : shape(shape),
          label_width(label_width),
          first_heading_width(first_heading_width),
          heading_width(heading_width) {}

    Shape shape;
    int label_width;
    int first_heading_width;
    int heading_width;
};

/// Prints the numbers of the samples as headings and row labels, and has `print_cell` print each cell.
void print_matrix_table(std::ostream& out, int size, const TableLayout& layout,
                        const std::function<void(int row, int column)>& print_cell);

/// A square table with "+" for the pairs that differ significantly and "-" for the others.
void print_significance_marks(std::ostream& out, int size, const std::function<bool(int, int)>& significant);

/// A cell of 18 characters.
void print_p_value(std::ostream& out, double p_value, double deviation);

}  // namespace korv
