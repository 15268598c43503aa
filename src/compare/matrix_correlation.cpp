#include "compare/matrix_correlation.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/batch_plan.hpp"
#include "core/progress.hpp"
#include "core/random.hpp"

namespace korv {
namespace {

// Inside this file an undefined value is a NaN, which carries through the formulas by itself.
constexpr double undefined = std::numeric_limits<double>::quiet_NaN();

std::optional<double> if_defined(double value) {
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

/// 1 - r², undefined for a correlation that is perfect but for rounding.
double unexplained(double r) {
    const double rest = 1 - r * r;
    return rest > 1e-12 ? rest : undefined;
}

double partial_correlation(double r_with_x, double r_with_other, double r_between) {
    return (r_with_x - r_with_other * r_between) /
           std::sqrt(unexplained(r_with_other) * unexplained(r_between));
}

template <class Term>
double sum_below_diagonal(int size, Term term) {
    double sum = 0.0;
    for (int i = 1; i < size; ++i) {
        for (int j = 0; j < i; ++j) sum += term(i, j);
    }
    return sum;
}

/// A matrix as deviations from its mean. Sums of their products need no subtraction that would cancel digits.
class CentredMatrix {
public:
    explicit CentredMatrix(const TriMat& matrix) : matrix_(&matrix) {
        // Summing the differences from one cell gives a constant matrix its exact mean.
        const double first = matrix(1, 0);
        const double cells = size() * (size() - 1.0) / 2;
        mean_ =
            first + sum_below_diagonal(size(), [&](int i, int j) { return matrix(i, j) - first; }) / cells;
        sum_of_squares_ = sum_of_products(*this);
    }

    int size() const { return matrix_->dim(); }
    double operator()(int i, int j) const { return (*matrix_)(i, j) - mean_; }
    MatrixMoments moments() const { return {mean_, sum_of_squares_}; }
    double norm() const { return std::isnormal(sum_of_squares_) ? std::sqrt(sum_of_squares_) : undefined; }

    double sum_of_products(const CentredMatrix& other) const {
        return sum_below_diagonal(size(), [&](int i, int j) { return (*this)(i, j) * other(i, j); });
    }

    MatrixRegression regress_on(const CentredMatrix& x) const {
        const double products = sum_of_products(x);
        return {
            sum_below_diagonal(size(), [&](int i, int j) { return (*matrix_)(i, j) * (*x.matrix_)(i, j); }),
            products, if_defined(products / x.sum_of_squares_), if_defined(products / (norm() * x.norm()))};
    }

private:
    const TriMat* matrix_;
    double mean_;
    double sum_of_squares_;
};

/// The correlations of Y, in any order of its rows and columns, with `count` X matrices.
///
/// Fetching the permuted cells of Y is what takes the time. Several rows are therefore summed side by side,
/// which shares the look-up of each column, and each cell that is fetched serves all X matrices.
template <int count>
class PermutedCorrelations {
public:
    PermutedCorrelations(const CentredMatrix& y, std::span<const CentredMatrix> x) : size_(y.size()) {
        y_.reserve(size_ * size_);
        for (int i = 0; i < y.size(); ++i) {
            for (int j = 0; j < y.size(); ++j) y_.push_back(i == j ? 0.0 : y(i, j));
        }
        for (int first = 0; first < y.size(); first += band) {
            for (int j = 0; j < std::min(first + band, y.size()); ++j) {
                Weights& weights = x_.emplace_back();
                for (int i = std::max(first, j + 1); i < std::min(first + band, y.size()); ++i) {
                    for (int m = 0; m < count; ++m) weights[m][i - first] = x[m](i, j);
                }
            }
        }
        for (int m = 0; m < count; ++m) norms_[m] = y.norm() * x[m].norm();
    }

    std::array<double, count> operator()(std::span<const int> order) const {
        Weights sums{};
        const Weights* weights = x_.data();
        for (std::size_t first = 0; first < size_; first += band) {
            const std::size_t end = std::min(first + band, size_);
            std::array<const double*, band> rows;
            for (int r = 0; r < band; ++r) rows[r] = &y_[order[std::min(first + r, end - 1)] * size_];
            for (const int column : order.first(end)) {
                for (int m = 0; m < count; ++m) {
                    for (int r = 0; r < band; ++r) sums[m][r] += rows[r][column] * (*weights)[m][r];
                }
                ++weights;
            }
        }
        std::array<double, count> correlations;
        for (int m = 0; m < count; ++m)
            correlations[m] = std::reduce(sums[m].begin(), sums[m].end()) / norms_[m];
        return correlations;
    }

private:
    static constexpr int band = 8;
    /// One column of a band of rows in each X matrix; 0 outside the lower triangle.
    using Weights = std::array<std::array<double, band>, count>;

    std::size_t size_;
    std::vector<double> y_;
    std::vector<Weights> x_;
    std::array<double, count> norms_;
};

/// An undefined value counts as equal.
void tally(MantelCounts& counts, double permuted, double observed) {
    const double excess = permuted - observed;
    ++(excess < -tie_tolerance ? counts.smaller : excess > tie_tolerance ? counts.larger : counts.equal);
}

template <int count>
void permutation_test(const CentredMatrix& y, std::span<const CentredMatrix> x, MantelResult& result) {
    const PermutedCorrelations<count> correlations(y, x);
    std::vector<int> order(y.size());
    std::iota(order.begin(), order.end(), 0);
    const auto observed = correlations(order);
    for (int p = 0; p < result.permutations; ++p) {
        if (p % permutations_per_work_unit == 0) progress.advance(1);
        random_permutation(order);
        const auto permuted = correlations(order);
        for (int m = 0; m < count; ++m) {
            tally(result.x[m].counts, permuted[m], observed[m]);
            if constexpr (count == 2) {
                const double r12 = result.between_x->correlation.value_or(undefined);
                tally(result.x[m].partial_counts, partial_correlation(permuted[m], permuted[1 - m], r12),
                      partial_correlation(observed[m], observed[1 - m], r12));
            }
        }
    }
}

void add_partial_values(std::span<const CentredMatrix> x, MantelResult& result) {
    result.between_x = x[0].regress_on(x[1]);
    const double r12 = result.between_x->correlation.value_or(undefined);
    double total = 0.0;
    for (int m = 0; m < 2; ++m) {
        MantelPredictor& predictor = result.x[m];
        const MatrixRegression& other = result.x[1 - m].regression;
        const double own_products = predictor.regression.sum_of_products -
                                    other.slope.value_or(undefined) * result.between_x->sum_of_products;
        predictor.partial_slope =
            if_defined(own_products / (predictor.moments.sum_of_squares * unexplained(r12)));

        const double r = predictor.regression.correlation.value_or(undefined);
        const double r_other = other.correlation.value_or(undefined);
        const double beta = (r - r_other * r12) / unexplained(r12);  // the standardised partial slope
        predictor.partial_correlation = if_defined(partial_correlation(r, r_other, r12));
        predictor.determination = if_defined(beta * r);
        total += beta * r;
    }
    result.determination = if_defined(total);
}

}  // namespace

MantelResult correlate_matrices(const TriMat& y_matrix, std::span<const TriMat> x_matrices,
                                int permutations) {
    const CentredMatrix y(y_matrix);
    const std::vector<CentredMatrix> x(x_matrices.begin(), x_matrices.end());
    MantelResult result;
    result.y = y.moments();
    result.permutations = std::max(permutations, 0);
    for (const CentredMatrix& matrix : x) {
        MantelPredictor& predictor = result.x.emplace_back();
        predictor.moments = matrix.moments();
        predictor.regression = y.regress_on(matrix);
    }
    if (x.size() == 2) {
        add_partial_values(x, result);
        permutation_test<2>(y, x, result);
    } else {
        if (const auto r = result.x[0].regression.correlation) result.determination = *r * *r;
        permutation_test<1>(y, x, result);
    }
    return result;
}

}  // namespace korv
