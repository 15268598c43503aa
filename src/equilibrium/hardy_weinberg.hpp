#pragma once

#include <cstdint>
#include <iosfwd>

#include "equilibrium/genotype_chain.hpp"
#include "project/population.hpp"
#include "settings/settings.hpp"

namespace korv {

/// The genotypes at one locus. Individuals with a missing allele there are left out.
GenotypeTable make_hw_table(const Population& sample, int locus);

/// The genotypes of whole haplotypes, in which missing data count as alleles.
GenotypeTable make_hw_table(const Population& sample);

struct LocusHeterozygosity {
    std::int64_t genotypes;
    double observed;
    /// The unbiased gene diversity (Genetics 89:583, 1978).
    double expected;
};

LocusHeterozygosity locus_allele_counts(const GenotypeTable& table);

/// Runs and prints the exact test of each locus and, when the phase is known, of whole haplotypes.
void make_hw_test(const Population& sample, const settings& options, std::ostream& out);

}  // namespace korv
