#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "demography/genealogy.hpp"
#include "demography/mutations.hpp"

namespace korv {

struct SiteVariation {
    int polymorphic_sites = 0;
    double mean_pairwise_diff = 0.0;  ///< sites at which two gene copies differ
};

/// The distinct sequences of a simulated sample, in the order of their first leaves, at the mutated sites
/// only.
class SimulatedHaplotypes {
public:
    void count_haplotypes(const MutationHistory& history);

    int size() const { return static_cast<int>(counts_.size()); }
    /// The gene copies of each haplotype.
    std::span<const int> counts() const { return counts_; }
    /// The sites that were hit. Some may be monomorphic again; at all other sites all haplotypes agree.
    int num_columns() const { return static_cast<int>(num_columns_); }
    std::span<const int> states(int haplotype) const { return variant_states(variants_[haplotype]); }
    /// The number of sites at which two haplotypes differ.
    int differences(int first, int second) const;

    /// For nucleotides: the copies of each base over all `num_sites` sites, by state. The bases of the sites
    /// that no mutation hit are drawn here, so call this once for a sample.
    std::array<std::int64_t, 4> draw_base_counts(int num_sites) const;

private:
    std::span<const int> variant_states(int variant) const {
        return {states_.data() + variant * num_columns_, num_columns_};
    }
    void spell_variants(const MutationHistory& history);
    int find_or_add(int variant);

    std::size_t num_columns_ = 0;
    std::vector<int> states_;        // one row for each variant
    std::vector<int> counts_;        // by haplotype
    std::vector<int> variants_;      // by haplotype: a variant that spells it
    std::vector<int> haplotype_of_;  // by variant
    std::vector<int> slots_;         // hash table of the haplotypes
};

/// Draws samples of one population, one after the other, without allocating once its buffers have grown. A
/// failed simulation (see `MutationHistory::sprinkle_mutations`) leaves a sample without any variation.
class SampleSimulator {
public:
    explicit SampleSimulator(int sample_size) : tree_(sample_size) {}

    /// Constant population size.
    bool simulate_sample(const MutationProcess& process);
    /// Arguments as for `TTree::apply_sudden_expansion`.
    bool simulate_sample_growth(const MutationProcess& process, double expansion_time, double size_ratio);
    /// Arguments as for `TTree::build_spatial_expansion_tree`.
    bool simulate_sample_spatial(const MutationProcess& process, double expansion_time, double scatter_rate);

    /// S and pi of the last sample. Cheap: no haplotype is spelt out.
    SiteVariation site_variation();
    /// The haplotypes of the last sample, valid until the next call.
    const SimulatedHaplotypes& read_simulated_sample();

private:
    TTree tree_;
    MutationHistory history_;
    SimulatedHaplotypes haplotypes_;
    std::vector<int> allele_copies_;
};

}  // namespace korv
