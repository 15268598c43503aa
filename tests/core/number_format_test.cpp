#include "core/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <vector>

#include "core/random.hpp"

namespace korv {
namespace {

TEST(NumberFormat, PrintsAndLeavesWhatTheManipulatorsWould) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  2.5,
                                  1e-4,
                                  9.99996e-5,
                                  123456.0,
                                  1e6,
                                  5e-324,
                                  HUGE_VAL,
                                  -std::numeric_limits<double>::max()};
    initialize_ran3(-1);
    while (values.size() < 200) values.push_back((ran3() - 0.3) * std::pow(10.0, rand_int(20) - 10));

    for (const std::ios::fmtflags flags : {std::ios::fmtflags{}, std::ios::showpoint, std::ios::left}) {
        for (const int precision : {0, 1, 5, 6, 17}) {
            for (const double value : values) {
                std::ostringstream ours;
                std::ostringstream standard;
                ours.setf(flags);
                standard.setf(flags);
                ours << fixed(value, 12, precision) << value << scientific(value, 3, precision)
                     << current(value, 14) << general(value, 9, precision) << current(value, 0, 3) << value;
                standard << std::setprecision(precision) << std::fixed << std::setw(12) << value << value
                         << std::scientific << std::setw(3) << value << std::setw(14) << value
                         << std::defaultfloat << std::setw(9) << value << std::setprecision(3) << value
                         << value;
                ASSERT_EQ(ours.str(), standard.str());
            }
        }
    }
}

TEST(NumberFormat, NeverPrintsHexadecimalOrASignedNan) {
    std::ostringstream out;
    out.setf(std::ios::fixed | std::ios::scientific);
    out << current(0.25) << current(-std::nan(""), 4);
    EXPECT_EQ(out.str(), "0.25 nan");
}

TEST(NumberFormat, PadsTextsAndIntegersWithoutCuttingThem) {
    std::ostringstream out;
    out << padded("ab", 4) << left_aligned("c", 3) << padded(-5'000'000'000, 2) << padded(7u, 3) << blanks(-1)
        << rule('-', 130);
    EXPECT_EQ(out.str(), "  abc  -5000000000  7" + std::string(130, '-'));
}

}  // namespace
}  // namespace korv
