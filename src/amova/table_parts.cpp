#include "amova/table_parts.hpp"

#include "core/number_format.hpp"

namespace korv {
namespace {

using enum Level;

std::string_view source_label(const AmovaDesign& design, Level level) {
    const bool nested = design.position(level) > 0;
    switch (level) {
        case among_groups: return " Among\n groups";
        case among_populations:
            return nested ? " Among\n populations\n within\n groups" : " Among\n populations";
        case among_individuals:
            return nested ? " Among\n individuals\n within\n populations" : " Among\n individuals";
        case within: break;
    }
    return design.has(among_individuals) ? " Within\n individuals" : " Within\n populations";
}

}  // namespace

int print_source(std::ostream& out, const AmovaDesign& design, Level level) {
    const std::string_view label = source_label(design, level);
    out << label;
    return static_cast<int>(label.size() - label.rfind('\n') - 1);
}

std::string_view row_end(const AmovaDesign& design, Level level) {
    if (level == among_individuals) return design.quirks.after_individuals_row;
    return level == within ? "\n" : "\n\n";
}

void print_indices(std::ostream& out, const AmovaDesign& design, const amova_results& results,
                   std::string_view label) {
    for (const FixationIndex index : design.table_order) {
        out << label << name_of(index) << " : " << fixed(results.index(index), 12, 5) << '\n';
    }
}

void print_significance_heading(std::ostream& out, std::int64_t permutations) {
    out << "\nSignificance tests (" << permutations << " permutations)\n" << rule('-', 18) << "\n\n";
}

void print_significance(std::ostream& out, const AmovaDesign& design, FixationIndex index,
                        const TestCounts& counts, std::string_view colon) {
    const Level level = design.tested_level(index);
    out << design.component_name(level) << " and " << name_of(index) << colon << "P(rand. value "
        << (tail_of(level) == Tail::lower ? "&lt;" : ">")
        << " obs. value)  = " << fixed(counts.fraction_beyond(), 8, 5)
        << "\n             P(rand. value = obs. value)  = " << fixed(counts.fraction_equal(), 8, 5)
        << "\n                                  P-value = " << fixed(counts.p_value(), 8, 5);
}

}  // namespace korv
