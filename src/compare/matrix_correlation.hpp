#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/matrices.hpp"

// All sums run over the cells below the diagonal. A value whose denominator is 0, because a matrix is
// constant or two are perfectly correlated, is absent.

namespace korv {

struct MatrixMoments {
    double mean;
    double sum_of_squares;
};

/// One matrix regressed on another.
struct MatrixRegression {
    /// Mantel's statistic: the sum of the products of corresponding cells.
    double Z;
    double sum_of_products;
    std::optional<double> slope;
    std::optional<double> correlation;
};

/// How the permuted values of a statistic compare with the observed one.
struct MantelCounts {
    int smaller = 0;
    int equal = 0;
    int larger = 0;
};

/// What one X matrix says about Y. The partial values hold the other X matrix constant, when there is one.
struct MantelPredictor {
    MatrixMoments moments{};
    MatrixRegression regression{};
    MantelCounts counts;
    std::optional<double> partial_slope;
    std::optional<double> partial_correlation;
    MantelCounts partial_counts;
    /// Its part of the variance of Y.
    std::optional<double> determination;
};

struct MantelResult {
    MatrixMoments y{};
    std::vector<MantelPredictor> x;
    /// X1 on X2, in a partial test.
    std::optional<MatrixRegression> between_x;
    /// The part of the variance of Y that the X matrices explain together.
    std::optional<double> determination;
    int permutations = 0;
};

/// The Mantel test (Cancer Res. 27:209, 1967) of Y against one X matrix, or the partial test (Syst. Zool.
/// 35:627, 1986) against two. It is Y itself, not its residuals, whose rows and columns are permuted. All
/// matrices have one size, at least 3.
MantelResult correlate_matrices(const TriMat& y, std::span<const TriMat> x, int permutations);

}  // namespace korv
