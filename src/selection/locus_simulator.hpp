#pragma once

#include <optional>
#include <span>
#include <vector>

#include "demography/mutations.hpp"
#include "selection/structured_coalescent.hpp"

namespace korv {

/// Simulates unlinked neutral loci. A locus of the two-state or the nucleotide model is a SNP: it has exactly
/// one mutation whatever the length of its genealogy.
class LocusSimulator {
public:
    /// `min_derived_frequency` applies to SNPs; any positive value also excludes singletons.
    LocusSimulator(const IslandModel& model, const SampleSizes& samples, MutationModel mutation_model,
                   double min_derived_frequency);

    /// Draws a new locus and returns its number of mutations; fails when there would be too many to hold.
    std::optional<int> simulateSample(double theta);

    /// The allele of each gene copy, in the order of the samples.
    std::span<const int> states() const { return states_; }

private:
    std::optional<int> pick_snp_branch(double threshold) const;
    void set_snp_states();

    StructuredCoalescent coalescent_;
    TTree tree_;
    MutationModel mutation_model_;
    double min_derived_frequency_;
    MutationHistory history_;
    std::vector<int> states_;
};

}  // namespace korv
