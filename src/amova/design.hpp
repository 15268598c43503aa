#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "amova/mixer.hpp"
#include "amova/permutation_tally.hpp"

namespace korv {

/// The sources of variation, from the top. A design has the lowest and at least one other.
enum class Level {
    among_groups,
    among_populations,
    among_individuals,
    /// Among the gene copies of an individual or, in a design without individuals, of a population.
    within
};

/// The lowest component is small when there is structure; the others are large.
constexpr Tail tail_of(Level level) {
    return level == Level::within ? Tail::lower : Tail::upper;
}

/// One value for each level; 0 for a level that the design lacks.
template <class Value>
struct PerLevel : std::array<Value, 4> {
    Value& operator[](Level level) { return this->data()[static_cast<int>(level)]; }
    const Value& operator[](Level level) const { return this->data()[static_cast<int>(level)]; }
    Value total() const { return this->at(0) + this->at(1) + this->at(2) + this->at(3); }
};

/// The components are named by their position in a design.
constexpr std::array<std::string_view, 4> component_names{"Va", "Vb", "Vc", "Vd"};

enum class FixationIndex { FST, FSC, FCT, FIS, FIT };

std::string_view name_of(FixationIndex index);

/// A ratio of variance components, or 0 when its denominator is 0. It can be negative.
double fixation_index(FixationIndex index, const PerLevel<double>& variance);

/// One hierarchical design: its levels, its tests and the order in which each table lists its indices.
struct AmovaDesign {
    using Indices = std::vector<FixationIndex>;

    std::string_view reporter;
    /// From the top. Empty when nothing can be computed.
    std::vector<Level> levels;
    /// What moves between populations in a permutation.
    PermutedUnit unit;
    /// Each index stands for the test of one variance component; they run in this order.
    Indices tests;
    Indices table_order;
    Indices summary_order;
    Indices locus_order;
    Indices bootstrap_order;
    /// The headings of the levels in the locus-by-locus table.
    std::vector<std::string_view> locus_titles;

    /// Where the printout of one design departs from the others'. Users' scripts rely on every blank of it.
    struct Quirks {
        std::string_view single_index_label = " Fixation Index      ";
        std::string_view after_individuals_row = "\n";
        int observed_width = 0;
        int observed_precision = 8;
        int precision_after_observed = 5;
        /// Between "FIS" and its probability in the test over loci.
        std::string_view colon_after_FIS = " : ";
        std::string_view log_before_FIS_test = "";
        std::string_view log_before_Va_file = "";
    } quirks{};

    bool has(Level level) const;
    /// The level whose component is tested for `index`.
    Level tested_level(FixationIndex index) const;
    /// The position of a level from the top.
    int position(Level level) const;
    std::string_view component_name(Level level) const;

    bool has_population_FST() const { return levels.size() == 2 && has(Level::among_populations); }
    bool has_population_FIS() const { return has(Level::among_individuals); }
};

// 1G: one group; G: several groups; 1P: one population; P: several populations; H: gene copies are the lowest
// level; I: with the individual level; Dipl: unphased genotypes, which are permuted whole.
extern const AmovaDesign AMOVA_1G_P_H;
extern const AmovaDesign AMOVA_1G_P_H_Dipl;
extern const AmovaDesign AMOVA_1G_P_I;
extern const AmovaDesign AMOVA_1G_1P_I;
extern const AmovaDesign AMOVA_G_P_H;
extern const AmovaDesign AMOVA_G_P_H_Dipl;
extern const AmovaDesign AMOVA_G_P_I;
extern const AmovaDesign AMOVA_1G_P_H_Recessive;
extern const AmovaDesign AMOVA_G_P_H_Recessive;

/// What the choice of a design depends on, besides the structure.
struct DesignOptions {
    bool genotypic = false;
    bool known_phase = true;
    bool individual_level = false;
    bool recessive_alleles = false;
    bool conventional_FST = false;
};

/// The design for a structure with these numbers of populations in its groups; null when there is none.
const AmovaDesign* choose_design(const DesignOptions& options, std::span<const int> group_sizes);

}  // namespace korv
