#include "core/matrices.hpp"

#include <gmock/gmock.h>

#include <set>
#include <sstream>

#include "core/errors.hpp"
#include "core/random.hpp"

namespace korv {
namespace {

using testing::HasSubstr;

RectMat symmetric(double a, double b, double c) {
    RectMat matrix(3, 3);
    matrix(1, 0) = matrix(0, 1) = a;
    matrix(2, 0) = matrix(0, 2) = b;
    matrix(2, 1) = matrix(1, 2) = c;
    return matrix;
}

TEST(TriMat, IsSymmetricAndKeepsWideValuesApart) {
    TriMat matrix(3);
    matrix(0, 1) = 1.5;
    matrix(2, 0) = 1234.5;
    matrix(1, 2) = 1000.0;
    matrix(2, 2) = 999.0;
    std::ostringstream out;
    out << matrix;
    EXPECT_EQ(out.str(), "   0.00000\n   1.50000   0.00000\n1234.50000 1000.00000 999.00000");
}

TEST(Matrices, ReportAnIndexOutOfRangeAndTouchNoCell) {
    std::ostringstream log;
    MessageRedirection redirection(log);
    TriMat triangle(2);
    triangle(2, 0) = triangle(0, -1) = 7.5;
    EXPECT_THAT(triangle.row(1), testing::Each(0.0));
    EXPECT_THAT(log.str(), HasSubstr("\"TriMat::operator()\" : array out of bounds"));
    RectMat rectangle(2, 3);
    rectangle(0, 3) = 7.5;
    EXPECT_THAT(rectangle.row(1), testing::Each(0.0));
    EXPECT_THAT(log.str(), HasSubstr("\"RectMat::operator()\" : array out of bounds"));
}

TEST(RectMat, GivesThePiecesOfTheMantelTest) {
    RectMat x = symmetric(1, 2, 6);
    RectMat y = symmetric(100, 10, 1);
    EXPECT_DOUBLE_EQ(x.compute_SSX(), 4 + 1 + 9);
    y.compute_SSX();
    x.create_index();
    EXPECT_DOUBLE_EQ(x.sum_of_products(y), -2 * 63 + -1 * -27 + 3 * -36);

    initialize_ran3(-1);
    std::set<double> statistics;
    for (int i = 0; i < 100; ++i, x.permute_index()) statistics.insert(x.Z(y));
    EXPECT_THAT(statistics, testing::ElementsAre(126, 162, 216, 261, 612, 621));
}

TEST(RectMat, AnswersMisuseWithZeroAndALineInTheLog) {
    std::ostringstream log;
    MessageRedirection redirection(log);
    const RectMat x = symmetric(1, 2, 6);
    EXPECT_EQ(RectMat(2, 3).compute_SSX(), 0.0);
    EXPECT_EQ(x.Z(x), 0.0);
    EXPECT_EQ(x.sum_of_products(RectMat(2, 2)), 0.0);
    EXPECT_THAT(log.str(), testing::AllOf(HasSubstr("non-square"), HasSubstr("index matrix not available"),
                                          HasSubstr("different size")));
}

}  // namespace
}  // namespace korv
