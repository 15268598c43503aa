#pragma once

#include <algorithm>
#include <cstddef>
#include <iosfwd>
#include <span>
#include <vector>

namespace korv {

/// A symmetric matrix, stored as its lower triangle with the diagonal, row after row.
class TriMat {
public:
    TriMat() = default;
    explicit TriMat(int dim) { resize(dim); }

    int dim() const { return dim_; }

    /// Gives the matrix a new size; every cell becomes 0.
    void resize(int dim);

    /// Cell (i, j), which is cell (j, i). An index out of range is reported and gets a spare cell.
    double& operator()(int i, int j) { return holds(i, j) ? cells_[offset(i, j)] : spare_cell(); }
    double operator()(int i, int j) const { return holds(i, j) ? cells_[offset(i, j)] : spare_cell(); }

    /// Columns 0..i of row i, unchecked: for inner loops.
    std::span<double> row(int i) { return {cells_.data() + offset(i, 0), static_cast<std::size_t>(i) + 1}; }
    std::span<const double> row(int i) const {
        return {cells_.data() + offset(i, 0), static_cast<std::size_t>(i) + 1};
    }

private:
    static std::size_t offset(int i, int j) {
        const std::size_t row = std::max(i, j);
        return row * (row + 1) / 2 + std::min(i, j);
    }
    bool holds(int i, int j) const { return std::min(i, j) >= 0 && std::max(i, j) < dim_; }
    [[gnu::cold]] double& spare_cell() const;

    int dim_ = 0;
    std::vector<double> cells_;
    mutable double spare_ = 0.0;
};

/// The lower triangle in columns of 10 with 5 decimals, without a final line end. Leaves the stream
/// fixed, showpoint and right.
std::ostream& operator<<(std::ostream& out, const TriMat& matrix);

/// A full matrix, stored row after row.
class RectMat {
public:
    RectMat() = default;
    RectMat(int nrows, int ncols);

    int nrows() const { return nrows_; }
    int ncols() const { return ncols_; }

    /// Cell (i, j). An index out of range is reported and gets a spare cell.
    double& operator()(int i, int j) { return holds(i, j) ? row(i)[j] : spare_cell(); }
    double operator()(int i, int j) const { return holds(i, j) ? row(i)[j] : spare_cell(); }

    /// Row i, unchecked: for inner loops.
    std::span<double> row(int i) { return {cells_.data() + i * row_size(), row_size()}; }
    std::span<const double> row(int i) const { return {cells_.data() + i * row_size(), row_size()}; }

    /// One indented line for each row, in the stream's current number format.
    void print(std::ostream& out) const;

private:
    std::size_t row_size() const { return ncols_; }
    bool holds(int i, int j) const { return i >= 0 && i < nrows_ && j >= 0 && j < ncols_; }
    [[gnu::cold]] double& spare_cell() const;

    int nrows_ = 0;
    int ncols_ = 0;
    std::vector<double> cells_;
    mutable double spare_ = 0.0;
};

}  // namespace korv
