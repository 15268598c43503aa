#include "core/matrices.hpp"

#include <numeric>
#include <ostream>
#include <string_view>

#include "core/errors.hpp"
#include "core/number_format.hpp"
#include "core/random.hpp"

namespace korv {
namespace {

constexpr std::string_view not_square = "unable to proceed on non-square matrix";

double refuse(std::string_view function, std::string_view reason) {
    current_message_stream() << "RectMat::" << function << " : " << reason << '\n';
    return 0.0;
}

}  // namespace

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

double RectMat::compute_SSX() {
    if (nrows_ != ncols_) return refuse("compute_SSX()", not_square);
    double sum = 0.0;
    for (int i = 1; i < nrows_; ++i) {
        for (const double cell : row(i).first(i)) sum += cell;
    }
    mean_ = sum / pair_count();
    double squares = 0.0;
    for (int i = 1; i < nrows_; ++i) {
        for (const double cell : row(i).first(i)) squares += (cell - mean_) * (cell - mean_);
    }
    return squares;
}

void RectMat::create_index() {
    index_.resize(nrows_);
    std::iota(index_.begin(), index_.end(), 0);
}

void RectMat::permute_index() {
    random_permutation(index_);
}

double RectMat::Z(const RectMat& other) const {
    constexpr std::string_view function = "Z(const RectMat& M)";
    if (nrows_ != ncols_) return refuse(function, not_square);
    if (index_.empty()) return refuse(function, "index matrix not available, Z value cannot be computed");
    double z = 0.0;
    for (int i = 1; i < nrows_; ++i) {
        const auto mine = row(index_[i]);
        const auto theirs = other.row(i);
        for (int j = 0; j < i; ++j) z += mine[index_[j]] * theirs[j];
    }
    return z;
}

double RectMat::sum_of_products(const RectMat& other) const {
    constexpr std::string_view function = "sum_of_products(const RectMat& M)";
    if (nrows_ != ncols_) return refuse(function, not_square);
    if (other.nrows_ != nrows_ || other.ncols_ != ncols_) {
        return refuse(function, "unable to compute correlation between matrices of different size");
    }
    return Z(other) - pair_count() * mean_ * other.mean_;
}

}  // namespace korv
