#pragma once

#include <limits>
#include <span>

namespace korv {

/// Stands for an infinite estimate. It is printed, and averaged by the summary tables, as the number it is.
constexpr double infinity_marker = std::numeric_limits<float>::max();

/// A value with its standard deviation.
struct Estimate {
    double value = 0.0;
    double sd = 0.0;
};

/// The mean of the values (0 of none) and their sample standard deviation (0 below two).
Estimate mean_and_sd(std::span<const double> values);

}  // namespace korv
