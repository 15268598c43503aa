#include "amova/design.hpp"

#include <algorithm>

namespace korv {

using enum FixationIndex;
using enum Level;

const AmovaDesign AMOVA_1G_P_H{
    .reporter = "Amova::AMOVA_1G_P_H()",
    .levels = {among_populations, within},
    .unit = PermutedUnit::gene_copy,
    .tests = {FST},
    .table_order = {FST},
    .summary_order = {FST},
    .locus_order = {FST},
    .bootstrap_order = {FST},
    .locus_titles = {"Among populations:", "Within populations:"},
};

const AmovaDesign AMOVA_1G_P_H_Dipl = [] {
    AmovaDesign design = AMOVA_1G_P_H;
    design.unit = PermutedUnit::individual;
    design.locus_titles = {"Among Populations:", "Within Populations:"};
    design.quirks = {.observed_width = 8, .observed_precision = 5};
    return design;
}();

const AmovaDesign AMOVA_1G_P_I{
    .reporter = "Amova::AMOVA_1G_P_I()",
    .levels = {among_populations, among_individuals, within},
    .unit = PermutedUnit::individual,
    .tests = {FIS, FST, FIT},
    .table_order = {FIS, FST, FIT},
    .summary_order = {FIT, FST, FIS},
    .locus_order = {FIS, FST, FIT},
    .bootstrap_order = {FIT, FST, FIS},
    .locus_titles = {"Among populations:", "Among Individuals:", "Within Individuals:"},
    .quirks = {.after_individuals_row = "\n\n", .log_before_Va_file = "\n"},
};

const AmovaDesign AMOVA_1G_1P_I{
    .reporter = "Amova::AMOVA_1G_1P_I()",
    .levels = {among_individuals, within},
    .unit = PermutedUnit::individual,
    .tests = {FIS},
    .table_order = {FIS},
    .summary_order = {FIS},
    .locus_order = {FIS},
    .bootstrap_order = {FIS},
    .locus_titles = {"Among Individuals:", "Within Individuals:"},
    .quirks = {.single_index_label = " Fixation Index     ",
               .observed_width = 12,
               .precision_after_observed = 8},
};

const AmovaDesign AMOVA_G_P_H{
    .reporter = "Amova::AMOVA_G_P_H()",
    .levels = {among_groups, among_populations, within},
    .unit = PermutedUnit::gene_copy,
    .tests = {FST, FSC, FCT},
    .table_order = {FSC, FST, FCT},
    .summary_order = {FCT, FSC, FST},
    .locus_order = {FSC, FST, FCT},
    .bootstrap_order = {FCT, FST, FSC},
    .locus_titles = {"Among Groups:", "Among Population:", "Within Populations:"},
};

const AmovaDesign AMOVA_G_P_H_Dipl = [] {
    AmovaDesign design = AMOVA_G_P_H;
    design.unit = PermutedUnit::individual;
    design.table_order = {FST, FSC, FCT};
    return design;
}();

const AmovaDesign AMOVA_G_P_I{
    .reporter = "Amova::AMOVA_G_P_I()",
    .levels = {among_groups, among_populations, among_individuals, within},
    .unit = PermutedUnit::individual,
    .tests = {FIT, FIS, FSC, FCT},
    .table_order = {FIS, FSC, FCT, FIT},
    .summary_order = {FIT, FCT, FSC, FIS},
    .locus_order = {FIS, FSC, FCT, FIT},
    .bootstrap_order = {FCT, FIT, FIS, FSC},
    .locus_titles = {"Among Groups:", "Among Population:", "Within Populations:", "Within Individuals:"},
    .quirks = {.colon_after_FIS = ":  ",
               .log_before_FIS_test =
                   "\t\tPermuting Haplotypes among Individuals Within Populations. ... \n"},
};

namespace {

/// Recessive data are not analysed. All that shows of them is the heading of the locus-by-locus table.
AmovaDesign heading_only(const AmovaDesign& model) {
    AmovaDesign design{};
    design.locus_order = model.locus_order;
    design.locus_titles = model.locus_titles;
    return design;
}

double ratio(double numerator, double denominator) {
    return denominator == 0.0 ? 0.0 : numerator / denominator;
}

}  // namespace

const AmovaDesign AMOVA_1G_P_H_Recessive = heading_only(AMOVA_G_P_H);
const AmovaDesign AMOVA_G_P_H_Recessive = heading_only(AMOVA_1G_P_H_Dipl);

std::string_view name_of(FixationIndex index) {
    constexpr std::array<std::string_view, 5> names{"FST", "FSC", "FCT", "FIS", "FIT"};
    return names[static_cast<int>(index)];
}

double fixation_index(FixationIndex index, const PerLevel<double>& variance) {
    const double groups = variance[among_groups];
    const double populations = variance[among_populations];
    const double individuals = variance[among_individuals];
    switch (index) {
        case FST: return ratio(groups + populations, variance.total());
        case FSC: return ratio(populations, populations + individuals + variance[within]);
        case FCT: return ratio(groups, variance.total());
        case FIS: return ratio(individuals, individuals + variance[within]);
        case FIT: break;
    }
    return ratio(groups + populations + individuals, variance.total());
}

bool AmovaDesign::has(Level level) const {
    return position(level) < std::ssize(levels);
}

Level AmovaDesign::tested_level(FixationIndex index) const {
    switch (index) {
        case FST: return has(among_groups) ? within : among_populations;
        case FSC: return among_populations;
        case FCT: return among_groups;
        case FIS: return among_individuals;
        case FIT: break;
    }
    return within;
}

int AmovaDesign::position(Level level) const {
    return static_cast<int>(std::ranges::find(levels, level) - levels.begin());
}

std::string_view AmovaDesign::component_name(Level level) const {
    return component_names[position(level)];
}

const AmovaDesign* choose_design(const DesignOptions& options, std::span<const int> group_sizes) {
    if (group_sizes.empty()) return nullptr;
    const auto by_structure = [&](const AmovaDesign* one_population, const AmovaDesign& one_group,
                                  const AmovaDesign& several_groups) {
        if (group_sizes.size() > 1) return &several_groups;
        return group_sizes[0] > 1 ? &one_group : one_population;
    };
    const bool unphased = options.genotypic && !options.known_phase;
    if (unphased && options.recessive_alleles) {
        return by_structure(nullptr, AMOVA_1G_P_H_Recessive, AMOVA_G_P_H_Recessive);
    }
    if (options.genotypic && options.individual_level && !(unphased && options.conventional_FST)) {
        return by_structure(&AMOVA_1G_1P_I, AMOVA_1G_P_I, AMOVA_G_P_I);
    }
    if (unphased) return by_structure(nullptr, AMOVA_1G_P_H_Dipl, AMOVA_G_P_H_Dipl);
    return by_structure(nullptr, AMOVA_1G_P_H, AMOVA_G_P_H);
}

}  // namespace korv
