#include "core/matrices.hpp"

#include <ostream>

#include "core/errors.hpp"
#include "core/number_format.hpp"

namespace korv {

void TriMat::resize(int dim) {
    dim = std::max(dim, 0);
    cells_.assign(offset(dim, 0), 0.0);
    dim_ = dim;
}

double& TriMat::spare_cell() const {
    global_errors.report(Severity::warning, "TriMat::operator()", Message::array_out_of_bounds);
    return spare_;
}

std::ostream& operator<<(std::ostream& out, const TriMat& matrix) {
    constexpr int width = 10;
    for (int i = 0; i < matrix.dim(); ++i) {
        if (i > 0) out << '\n';
        out << std::showpoint << std::fixed << std::right;
        out.precision(5);
        bool first = true;
        for (const double cell : matrix.row(i)) {
            const std::string text = fixed_text(cell, 5);
            if (!first && text.size() >= width) out << ' ';
            out << padded(text, width);
            first = false;
        }
    }
    return out;
}

RectMat::RectMat(int nrows, int ncols)
    : nrows_(std::max(nrows, 0)), ncols_(std::max(ncols, 0)), cells_(nrows_ * row_size()) {}

double& RectMat::spare_cell() const {
    global_errors.report(Severity::error, "RectMat::operator()", Message::array_out_of_bounds);
    return spare_;
}

void RectMat::print(std::ostream& out) const {
    if (nrows_ == 0) out << "Matrix contains no data\n";
    for (int i = 0; i < nrows_; ++i) {
        out << "   ";
        for (const double cell : row(i)) out << current(cell) << ' ';
        out << '\n';
    }
}

}  // namespace korv
