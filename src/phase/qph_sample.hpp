#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "project/population.hpp"

namespace korv {

/// An allele for each site; `no_allele` where it is unknown.
using TGamete = std::vector<AlleleCode>;

/// For each site, whether an individual's two alleles have changed gametes since they were read.
using Phase = std::vector<bool>;

struct TGenotIndividual {
    std::string name;
    std::array<TGamete, 2> gametes;

    /// The first (0) or second (1) gamete in a given phase.
    TGamete gamete(int which, const Phase& phase) const;
};

/// A locus at which phases are estimated.
struct QphSite {
    /// What `value_of` gives for an allele that cannot be compared.
    static constexpr int unknown = -1;

    int locus;
    /// Indexed by allele code + 1.
    std::vector<int> values;

    /// What the sampler compares: equal values for alleles that count as the same, all below `values.size()`.
    /// Microsatellites are compared by size, and a missing one counts as an allele of size 0.
    int value_of(AlleleCode allele) const { return values[allele + 1]; }
};

/// A sample as the QPH sampler sees it: single individuals, and only the loci that vary in the project.
struct TGenotSample {
    std::vector<QphSite> sites;
    std::vector<TGenotIndividual> individuals;

    const TAlleleDB* allele_db = nullptr;
    char missing_data = '?';
    /// For each locus that is not a site, the allele that everybody is given, even where it was missing.
    TGamete reference;

    /// The alleles of a gamete at all loci, each followed by a blank.
    std::string tokens(std::span<const AlleleCode> gamete) const;
};

TGenotSample make_genot_sample(const Population& population);

}  // namespace korv
