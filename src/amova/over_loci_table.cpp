#include "amova/over_loci_table.hpp"

#include <cmath>
#include <new>

#include "amova/table_parts.hpp"
#include "core/errors.hpp"
#include "project/tree_links.hpp"

namespace korv {
namespace {

constexpr int bootstrap_replicates = 20000;
constexpr std::size_t fewest_loci_for_bootstrap = 6;

struct Percentile {
    std::string_view label;
    double percent;
};

constexpr Percentile percentiles[] = {
    {"0.05 %", 0.05}, {"0.1 %", 0.1},     {"0.25 %", 0.25}, {"0.5 %", 0.5},   {"1 %", 1},
    {"2.5 %", 2.5},   {"5 %", 5},         {"10 %", 10},     {"50 %", 50},     {"90 %", 90},
    {"95 %", 95},     {"97.5 %", 97.5},   {"99 %", 99},     {"99.5 %", 99.5}, {"99.75 %", 99.75},
    {"99.9 %", 99.9}, {"99.95 %", 99.95},
};

/// Empty when there is nothing to resample.
std::vector<std::vector<double>> run_bootstrap(const AMOVA_table& table) {
    if (!table.design || table.design->levels.empty()) return {};
    if (table.locus_results.size() < fewest_loci_for_bootstrap) return {};
    try {
        return table.bootstrap_over_loci(bootstrap_replicates);
    } catch (const std::bad_alloc&) {
        global_errors.report(Severity::memory, " Project::AMOVA_table::print_table()",
                             Message::not_enough_memory);
        throw;
    }
}

void print_heading(std::ostream& out, std::size_t num_loci) {
    out << '\n'
        << boxed("Global AMOVA results as a weighted average over loci", '=', 52) << '\n'
        << rule('-', 52) << "\nAMOVA design and results (average over " << num_loci << " loci):\n"
        << rule('-', 52) << "\n\n"
        << rule('-', 72) << '\n'
        << " Source of               Sum of           Variance            Percentage\n"
        << " variation               squares          components          variation\n"
        << rule('-', 72) << '\n';
}

void print_sums(std::ostream& out, const AmovaDesign& design, const amova_results& sums) {
    out << std::right << std::showpoint;
    for (const Level level : design.levels) {
        const int used = print_source(out, design, level);
        out << fixed(sums.ssd[level], 32 - used, 3) << fixed(sums.variance[level], 20, 5)
            << fixed(sums.percentage(level), 20, 5) << row_end(design, level);
    }
    out << rule('-', 72) << "\n Total" << fixed(sums.ssd.total(), 26, 3)
        << fixed(sums.variance.total(), 20, 5) << '\n'
        << rule('-', 72) << "\n\n\nAverage F-Statistics over all loci\n Fixation Indices\n";
    print_indices(out, design, sums, design.table_order.size() == 1 ? "       " : "      ");
}

/// Each percentile is one of the sorted values: there is no interpolation.
void print_percentiles(std::ostream& out, FixationIndex index, std::span<const double> sorted) {
    out << '\n'
        << name_of(index) << " bootstrap percentile values (over " << sorted.size() << " bootstraps)\n"
        << rule('-', 55) << "\n\n";
    for (const auto& [label, percent] : percentiles) {
        const double value = sorted[std::lround(percent * static_cast<double>(sorted.size()) / 100.0)];
        out << ' ' << left_aligned(label, 10) << ": " << fixed(value, 0, 5) << '\n';
    }
    out << "\n\n";
}

void print_tests(std::ostream& out, const AMOVA_table& table) {
    if (table.permutations() == 0) {
        out << "\nNo permutations were done and significance levels cannot be reported\n\n";
        return;
    }
    const AmovaDesign& design = *table.design;
    print_significance_heading(out << '\n' << rule('-', 18), table.permutations());
    for (const FixationIndex index : design.tests) {
        print_significance(out, design, index, table.test_over_loci(design.tested_level(index)),
                           index == FixationIndex::FIS ? design.quirks.colon_after_FIS : " : ");
        out << "\n\n";
    }
}

}  // namespace

void print_table(Document& document, const AMOVA_table& table, const Samples& samples) {
    const std::vector<std::vector<double>> bootstrap = run_bootstrap(table);
    print_heading(document, table.locus_results.size());
    if (!table.design) document << "Invalid AMOVA case\n";
    if (!table.design || table.design->levels.empty()) return;

    print_sums(document, *table.design, table.sum_over_loci());
    if (!bootstrap.empty()) {
        add_comp_sum_link(document, 2, samples, samples.group_level ? "gr_bootstrap" : "bootstrap",
                          "F-stat bootstraps");
    }
    for (std::size_t i = 0; i < bootstrap.size(); ++i) {
        print_percentiles(document, table.design->bootstrap_order[i], bootstrap[i]);
    }
    print_tests(document, table);
}

}  // namespace korv
