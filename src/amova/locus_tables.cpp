#include "amova/locus_tables.hpp"

#include <cmath>
#include <ios>

#include "amova/project_data.hpp"
#include "core/number_format.hpp"
#include "report/escape.hpp"

namespace korv {
namespace {

constexpr int column_width = 15;
constexpr int count_width = 7;
constexpr int index_width = 10;

bool has_variance(const LocusAmova& locus) {
    constexpr double rounding_noise = 1e-17;
    return locus.results.variance.total() > rounding_noise;
}

void print_locus_table_header(std::ostream& out, const AmovaDesign& design) {
    for (std::size_t k = 0; k < design.locus_titles.size(); ++k) {
        out << padded(design.locus_titles[k], (k == 0 ? 1 : 3) * column_width + 10);
    }
    out << padded("Fixation indices:", 2 * column_width + 20) << '\n' << padded("Locus", count_width);
    for (std::size_t k = 0; k < design.locus_titles.size(); ++k) {
        out << padded("SSD", column_width) << padded("d.f.", count_width)
            << padded(component_names[k], column_width) << padded("% variation", column_width);
    }
    for (const FixationIndex index : design.locus_order) {
        out << padded(name_of(index), index_width) << padded("P-value", index_width);
    }
    out << '\n';
}

void print_locus_row(std::ostream& out, const AmovaDesign& design, const LocusAmova& locus, bool tested) {
    const amova_results& results = locus.results;
    out << std::showpoint << padded(locus.locus_index + 1, count_width);
    for (const Level level : design.levels) {
        out << fixed(results.ssd[level], column_width, 5) << padded(results.df[level], count_width)
            << fixed(results.variance[level], column_width, 5)
            << fixed(results.percentage(level), column_width, 5);
    }
    for (const FixationIndex index : design.locus_order) {
        out << fixed(results.index(index), index_width, 5);
        if (tested) {
            out << fixed(locus.p_values[design.tested_level(index)], index_width, 5);
        } else {
            out << padded(not_available, index_width);
        }
    }
    out << '\n';
}

void print_locus_table_rows(std::ostream& out, const AMOVA_table& table) {
    for (const LocusAmova& locus : table.locus_results) {
        if (has_variance(locus)) print_locus_row(out, *table.design, locus, table.permutations() > 0);
    }
}

/// The percentage by which a population's value lies above the locus's. One equal to a negative average, or
/// below it by less than the last decimal shown, is 0.000 and not -0.000.
double percent_above(double value, double average) {
    constexpr double shown = 1000.0;
    const double percent = (value - average) * 100.0 / average;
    return std::round(percent * shown) == 0.0 ? 0.0 : percent;
}

void print_population_row(std::ostream& out, const LocusAmova& locus, FixationIndex index, int width,
                          bool relative) {
    const double average = locus.results.index(index);
    out << padded(locus.locus_index + 1, count_width) << fixed(average, 14, 5);
    for (const std::optional<double>& value : locus.population_indices) {
        // An average that is 0 but for rounding is no base for percentages.
        if (!value || (relative && std::abs(average) < tie_tolerance)) {
            out << padded(not_available, width);
        } else {
            out << (relative ? fixed(percent_above(*value, average), width, 3) : fixed(*value, width, 5));
        }
    }
    out << '\n';
}

void print_population_table(std::ostream& out, const AMOVA_table& table, FixationIndex index,
                            std::span<const std::string> names, bool relative) {
    const int width = name_column_width(names);
    const Rule line = rule('-', 21 + width * std::ssize(names));
    out << '\n'
        << rule('-', relative ? 99 : 71) << "\nPopulation specific " << name_of(index)
        << " indices per polymorphic locus ";
    if (relative) {
        out << "(relative values (%) compared to average " << name_of(index) << ")\n";
    } else {
        out << "(absolute values)\n";
    }
    out << line << '\n' << padded("Locus", count_width) << "   Average " << name_of(index);
    for (const std::string& name : names) out << escaped(name, width);
    out << '\n' << line << '\n';
    for (const LocusAmova& locus : table.locus_results) {
        if (locus.results.ssd.total() > 0.0) print_population_row(out, locus, index, width, relative);
    }
    out << line << '\n';
}

}  // namespace

void print_locus_table(std::ostream& out, const AMOVA_table& table) {
    if (table.locus_results.empty()) return;
    if (!table.design) {
        out << "Invalid AMOVA case\n";
        return;
    }
    print_locus_table_header(out << std::right, *table.design);
    print_locus_table_rows(out, table);
}

void print_population_tables(std::ostream& out, const AMOVA_table& table, FixationIndex index,
                             std::span<const std::string> population_names) {
    out << '\n';
    print_population_table(out, table, index, population_names, false);
    print_population_table(out, table, index, population_names, true);
}

}  // namespace korv
