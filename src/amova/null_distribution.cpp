#include "amova/null_distribution.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/number_format.hpp"

namespace korv {
namespace {

constexpr int column_width = 10;

void print_population_list(std::ostream& out, std::span<const std::string> names) {
    out << "\nList of populations:\n\n";
    for (std::size_t p = 0; p < names.size(); ++p) out << "   " << p + 1 << " : " << names[p] << '\n';
    out << "\n\n";
}

/// As in "[3,1],[2]".
void print_grouping(std::ostream& out, const int* populations, std::span<const int> group_sizes) {
    for (std::size_t g = 0; g < group_sizes.size(); ++g) {
        out << (g == 0 ? "[" : "],[");
        for (int k = 0; k < group_sizes[g]; ++k) out << (k == 0 ? "" : ",") << *populations++ + 1;
    }
    out << "]\t\t";
}

void print_amova_value(std::ostream& out, double value) {
    out << (std::signbit(value) ? "" : "+") << fixed(value, 0, 10) << '\n';
}

}  // namespace

NullHistogram build_histogram(std::span<const double> values) {
    const int classes = std::clamp(static_cast<int>(std::sqrt(values.size())), 3, 20);
    const auto [lowest, highest] = std::ranges::minmax(values);
    const auto width = static_cast<float>((highest - lowest) / (classes - 2));
    NullHistogram histogram;
    auto& [bounds, counts] = histogram;
    for (int c = 0; c < classes; ++c) bounds.push_back(static_cast<float>(lowest + c * double{width}));
    counts.resize(classes);
    if (highest - lowest < tie_tolerance) return histogram;

    // The bounds that stand for the extreme values may have been rounded past them, so they are not searched.
    const auto inner = std::span(bounds).subspan(1, classes - 3);
    for (const double value : values) {
        const bool is_highest = value > highest - tie_tolerance;
        ++counts[is_highest ? classes - 2
                            : std::upper_bound(inner.begin(), inner.end(), value) - inner.begin()];
    }
    return histogram;
}

void print_histogram(std::ostream& out, const Amova& amova, std::span<const NullHistogram> histograms) {
    out << "\n\nHistogram of variance components null distributions\n" << rule('=', 51) << "\n\n";
    for (std::size_t k = 0; k < histograms.size(); ++k) out << padded(component_names[k], 2 * column_width);
    out << '\n';
    for (std::size_t c = 0; c < histograms.front().counts.size(); ++c) {
        for (const auto& [bounds, counts] : histograms) {
            out << fixed(bounds[c] + 0.5 * (bounds[1] - bounds[0]), column_width, 5)
                << padded(counts[c], column_width);
        }
        out << '\n';
    }

    const AmovaDesign& design = amova.design();
    out << "\nObserved  values:\n" << rule('-', 17);
    for (std::size_t k = 0; k < histograms.size(); ++k) {
        out << '\n'
            << component_names[k] << " : "
            << fixed(amova.results().variance[design.levels[k]], design.quirks.observed_width,
                     design.quirks.observed_precision);
    }
    out.precision(design.quirks.precision_after_observed);
    out << '\n';
}

void print_null_distribution(std::ostream& out, const NullFileHead& head, std::string_view component,
                             const ComponentTest& test, long long milliseconds) {
    out << "File creation time    " << head.time_stamp << '\n'
        << rule('=', 47) << "\n\n"
        << "Number of permutations : " << test.values.size() << '\n'
        << "Time for computation   : " << milliseconds << " ms\n\n"
        << "Results : " << component << '\n'
        << rule('=', 12) << "\n\n";
    if (component == component_names.front()) print_population_list(out, head.population_names);

    std::vector<std::size_t> order(test.values.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, {}, [&](std::size_t k) { return test.values[k]; });
    for (const std::size_t k : order) {
        if (!test.groupings.empty()) {
            print_grouping(out, &test.groupings[k * head.population_names.size()], head.group_sizes);
        }
        print_amova_value(out, test.values[k]);
    }
}

}  // namespace korv
