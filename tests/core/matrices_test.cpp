#include "core/matrices.hpp"

#include <gmock/gmock.h>

#include <sstream>

#include "core/errors.hpp"

namespace korv {
namespace {

using testing::HasSubstr;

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

}  // namespace
}  // namespace korv
