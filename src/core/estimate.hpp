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

/// The same for the replicates of a simulation, which are not kept.
struct RunningMoments {
    double sum = 0.0;
    double sum_of_squares = 0.0;

    void add(double value) {
        sum += value;
        sum_of_squares += value * value;
    }

    /// Of at least one replicate; those that added nothing count as 0.
    Estimate compute_stats(double replicates) const;
};

}  // namespace korv
