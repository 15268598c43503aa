#include "core/conversions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace korv {
namespace {

TEST(StringToInt, GathersDigitsAndSaturates) {
    constexpr int largest = std::numeric_limits<int>::max();
    const std::pair<std::string, int> cases[] = {{"", 0},
                                                 {"abc", 0},
                                                 {"-12", -12},
                                                 {"3.7", 37},
                                                 {"4 2", 42},
                                                 {"12-3", 117},
                                                 {"2147483647", largest},
                                                 {"4294967297", largest},
                                                 {"-" + std::string(400, '9'), -largest},
                                                 {std::string(400, '0') + "5", 5}};
    for (const auto& [text, value] : cases) EXPECT_EQ(string_to_int(text), value) << text;
}

TEST(StringToDouble, RoundsWellFormedNumbersCorrectly) {
    const std::pair<const char*, double> cases[] = {
        {"", 0},     {"0.05", 0.05}, {" 0.05\t\r", 0.05}, {"1e-7", 1e-7},   {"1.5E3", 1500}, {"2.5d3", 2500},
        {".5", 0.5}, {"5.", 5},      {"+0.1", 0.1},       {"-12.5", -12.5}, {"1e-999", 0}};
    for (const auto& [text, value] : cases) EXPECT_EQ(string_to_double(text), value) << text;
}

TEST(StringToDouble, GathersTheDigitsOfOtherTextAndStaysFinite) {
    const std::pair<const char*, double> cases[] = {
        {"0,5", 5}, {"1.5x", 1.05}, {"-1 000.25", -1000.25}, {"x-2.5", -2.5}, {"1.5e-2;", 0.015},
        {"nan", 0}, {"inf", 0}};
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(string_to_double(text), value) << text;
    for (const char* text : {"1e999", "-1e999", "0.0e999x", "9.9e999x"}) {
        EXPECT_TRUE(std::isfinite(string_to_double(text))) << text;
    }
}

TEST(StrictParsing, TakesOnlyAWholeFiniteNumber) {
    EXPECT_EQ(parse_double("+1.5e2"), 150.0);
    EXPECT_EQ(parse_int("-7"), -7);
    for (const char* text : {"", "+", "+-1", "1x", "1 ", "nan", "inf", "1e999", "0x10"}) {
        EXPECT_FALSE(parse_double(text)) << text;
        EXPECT_FALSE(parse_int(text)) << text;
    }
    EXPECT_FALSE(parse_int("1.0"));
    EXPECT_FALSE(parse_int("2147483648"));
}

}  // namespace
}  // namespace korv
