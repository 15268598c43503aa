#include "compare/matrix_correlation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <valarray>

#include "core/random.hpp"

namespace korv {
namespace {

using Cells = std::valarray<double>;

TriMat make_matrix(int size, const std::function<double(int, int)>& cell) {
    TriMat matrix(size);
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j <= i; ++j) matrix(i, j) = cell(i, j);
    }
    return matrix;
}

TriMat random_matrix(int size) {
    return make_matrix(size, [](int, int) { return 10 * ran3(); });
}

Cells cells_of(const TriMat& matrix) {
    std::vector<double> cells;
    for (int i = 1; i < matrix.dim(); ++i) cells.insert(cells.end(), &matrix.row(i)[0], &matrix.row(i)[i]);
    return {cells.data(), cells.size()};
}

Cells centred(const Cells& a) {
    return a - a.sum() / a.size();
}

double slope(const Cells& y, const Cells& x) {
    return (centred(y) * centred(x)).sum() / (centred(x) * centred(x)).sum();
}

double pearson(const Cells& a, const Cells& b) {
    return std::copysign(std::sqrt(slope(a, b) * slope(b, a)), slope(a, b));
}

Cells residuals(const Cells& y, const Cells& x) {
    return centred(y) - slope(y, x) * centred(x);
}

double partial_r(const Cells& y, const Cells& x, const Cells& held) {
    return pearson(residuals(y, held), residuals(x, held));
}

TEST(MatrixCorrelation, AgreesWithRegressionOnResiduals) {
    initialize_ran3(-1);
    const TriMat y_matrix = random_matrix(7);
    const std::vector x_matrices{random_matrix(7), random_matrix(7)};
    const MantelResult result = correlate_matrices(y_matrix, x_matrices, 0);
    const Cells y = cells_of(y_matrix);
    Cells fitted(y.size());
    for (int m = 0; m < 2; ++m) {
        const Cells x = cells_of(x_matrices[m]), held = cells_of(x_matrices[1 - m]);
        const MantelPredictor& found = result.x[m];
        EXPECT_NEAR(found.moments.mean, x.sum() / 21, 1e-12);
        EXPECT_NEAR(found.regression.Z, (x * y).sum(), 1e-9);
        EXPECT_NEAR(*found.regression.slope, slope(y, x), 1e-12);
        EXPECT_NEAR(*found.regression.correlation, pearson(y, x), 1e-12);
        EXPECT_NEAR(*found.partial_slope, slope(y, residuals(x, held)), 1e-12);
        EXPECT_NEAR(*found.partial_correlation, partial_r(y, x, held), 1e-12);
        fitted += *found.partial_slope * x;
    }
    EXPECT_NEAR(*result.determination, std::pow(pearson(y, fitted), 2), 1e-12);
}

// A size beyond one band of rows, and the same draws for both sides.
TEST(MatrixCorrelation, CountsAreThoseOfPermutingTheMatrixItself) {
    constexpr int size = 19, permutations = 200;
    initialize_ran3(-2);
    const TriMat y = random_matrix(size);
    const std::vector x{random_matrix(size), random_matrix(size)};
    initialize_ran3(-3);
    const MantelResult simple = correlate_matrices(y, std::span(x).first(1), permutations);
    initialize_ran3(-3);
    const MantelResult partial = correlate_matrices(y, x, permutations);

    initialize_ran3(-3);
    const Cells observed = cells_of(y), x1 = cells_of(x[0]), x2 = cells_of(x[1]);
    std::vector<int> order(size);
    std::iota(order.begin(), order.end(), 0);
    std::array<int, 4> larger{};
    for (int p = 0; p < permutations; ++p) {
        random_permutation(order);
        const Cells permuted =
            cells_of(make_matrix(size, [&](int i, int j) { return y(order[i], order[j]); }));
        larger[0] += pearson(permuted, x1) > pearson(observed, x1);
        larger[1] += pearson(permuted, x2) > pearson(observed, x2);
        larger[2] += partial_r(permuted, x1, x2) > partial_r(observed, x1, x2);
        larger[3] += partial_r(permuted, x2, x1) > partial_r(observed, x2, x1);
    }
    EXPECT_EQ(simple.x[0].counts.larger, larger[0]);
    EXPECT_EQ(simple.x[0].counts.smaller, permutations - larger[0]);
    EXPECT_EQ((std::array{partial.x[0].counts.larger, partial.x[1].counts.larger,
                          partial.x[0].partial_counts.larger, partial.x[1].partial_counts.larger}),
              larger);
}

// 72 of the 720 orders keep two blocks of three together, and all of those tie with the observed one.
TEST(MatrixCorrelation, TiesSurviveRounding) {
    initialize_ran3(-4);
    const TriMat y = make_matrix(6, [](int i, int j) { return (i / 3 != j / 3) + 0.1 * ran3(); });
    const std::vector x{make_matrix(6, [](int i, int j) { return i / 3 != j / 3 ? 7e5 / 3 : 0.1; })};
    const MantelCounts counts = correlate_matrices(y, x, 20000).x[0].counts;
    EXPECT_EQ(counts.larger, 0);
    EXPECT_NEAR(counts.equal / 20000.0, 0.1, 0.008);
}

TEST(MatrixCorrelation, ValuesWithoutADenominatorAreAbsent) {
    initialize_ran3(-5);
    const TriMat varied = random_matrix(5);
    const TriMat constant = make_matrix(5, [](int, int) { return 0.1; });

    const MantelResult flat = correlate_matrices(constant, std::vector{varied}, 10);
    EXPECT_EQ(flat.x[0].regression.slope, 0.0);
    EXPECT_FALSE(flat.x[0].regression.correlation || flat.determination);
    EXPECT_EQ(flat.x[0].counts.equal, 10);
    EXPECT_FALSE(correlate_matrices(varied, std::vector{constant}, 10).x[0].regression.slope);

    const TriMat scaled = make_matrix(5, [&](int i, int j) { return 0.3 * varied(i, j) + 1; });
    const MantelResult collinear = correlate_matrices(random_matrix(5), std::vector{varied, scaled}, 10);
    EXPECT_TRUE(collinear.x[0].regression.correlation);
    EXPECT_FALSE(collinear.x[0].partial_correlation || collinear.x[1].partial_slope ||
                 collinear.determination);
}

}  // namespace
}  // namespace korv
