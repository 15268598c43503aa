#pragma once

#include <optional>
#include <vector>

#include "amova/amova.hpp"

namespace korv {

/// The AMOVA of one locus.
struct LocusAmova {
    int locus_index = 0;
    /// Whether the design could be run; if not, all values are 0.
    bool computed = false;
    amova_results results;
    /// Of the tested components, when there were permutations.
    PerLevel<double> p_values{};
    /// Each population's own FST or FIS, when the design has such an index and it was asked for.
    std::vector<std::optional<double>> population_indices;
};

/// The results of a locus-by-locus AMOVA.
struct AMOVA_table {
    /// Null when no design fits the data.
    const AmovaDesign* design = nullptr;
    /// In the order of the loci. A locus at which some population has no data has no record.
    std::vector<LocusAmova> locus_results;
    std::vector<int> single_allele_loci;
    /// For each tested level, the k-th permuted components of all loci added up. Each locus is permuted by
    /// itself, as if there were no linkage.
    PerLevel<std::vector<double>> permuted_sums;

    /// Runs the design's tests on one locus and adds its permuted components to the sums.
    PerLevel<double> test_locus(const Amova& amova, const BatchPlan& plan, TestOptions options);

    /// The permutations of each test; 0 when no locus was tested.
    std::int64_t permutations() const;

    /// The sums of squares and the components added over loci. Their indices are thus ratios of sums.
    amova_results sum_over_loci() const;

    /// Compares a component's mean over loci with the means of its permuted values.
    TestCounts test_over_loci(Level level) const;

    /// For each index of the design's `bootstrap_order`, its values in samples of the loci, in ascending
    /// order.
    std::vector<std::vector<double>> bootstrap_over_loci(int replicates) const;
};

}  // namespace korv
