#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "amova/amova.hpp"

namespace korv {

/// Classes of equal width from the smallest value on. The largest value opens the last class but one, so the
/// last is always empty; when all values are equal, every class is.
struct NullHistogram {
    /// Lower bounds, in single precision.
    std::vector<float> bounds;
    std::vector<std::int64_t> counts;
};

/// From at least one value.
NullHistogram build_histogram(std::span<const double> values);

/// The histograms side by side, one for each tested component from the top, then the observed components.
void print_histogram(std::ostream& out, const Amova& amova, std::span<const NullHistogram> histograms);

/// What a null-distribution file tells besides the permuted values.
struct NullFileHead {
    std::string time_stamp;
    /// In the order of the layout.
    std::vector<std::string> population_names;
    std::vector<int> group_sizes;
};

/// The text of a null-distribution file: the kept values of a test in ascending order, each with its grouping
/// if it has one.
void print_null_distribution(std::ostream& out, const NullFileHead& head, std::string_view component,
                             const ComponentTest& test, long long milliseconds);

}  // namespace korv
