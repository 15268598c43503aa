#include "compare/matrix_table.hpp"

#include <ostream>

#include "core/number_format.hpp"

namespace korv {

int row_length(Shape shape, int row, int size) {
    return shape == Shape::square ? size : shape == Shape::with_diagonal ? row + 1 : row;
}

void print_matrix_table(std::ostream& out, int size, const TableLayout& layout,
                        const std::function<void(int row, int column)>& print_cell) {
    const bool trimmed = layout.shape == Shape::trimmed;
    out << std::right << padded(1, layout.first_heading_width);
    for (int number = 2; number <= size - trimmed; ++number) out << padded(number, layout.heading_width);
    out << '\n';
    for (int row = 0; row < size; ++row) {
        if (row > 0 || !trimmed) out << padded(row + 1, layout.label_width);
        for (int column = 0; column < row_length(layout.shape, row, size); ++column) print_cell(row, column);
        out << '\n';
    }
}

void print_significance_marks(std::ostream& out, int size, const std::function<bool(int, int)>& significant) {
    constexpr int width = 10;
    print_matrix_table(out, size, {Shape::square, width}, [&](int i, int j) {
        out << padded(i == j ? " " : significant(i, j) ? "+" : "-", width);
    });
}

void print_p_value(std::ostream& out, double p_value, double deviation) {
    out << fixed(p_value, 10, 5) << "+-" << fixed(deviation, 5, 4);
}

}  // namespace korv
