#pragma once

#include <optional>
#include <span>
#include <vector>

#include "phase/haplotype_table.hpp"
#include "project/phenotypes.hpp"

namespace korv {

/// An unordered pair of haplotypes of a table.
struct TGenotype {
    int first;
    int second;

    bool homozygous() const { return first == second; }
};

/// Every genotype that could lie behind the phenotypes of a sample at some of its loci.
///
/// Entries that look alike at these loci are merged into one distinct phenotype; entries of count 0 are left
/// out. The missing-data symbol is an allele like any other.
struct GenotypeLists {
    /// The value of `phenotype_of_entry` for an entry of count 0.
    static constexpr int left_out = -1;

    /// The loci of the haplotypes, in the order of their alleles.
    std::vector<int> loci;
    /// Whether an apparent homozygote may carry the recessive allele on either gamete.
    bool recessive = false;

    TPopHaploDB haplotypes;
    /// For each haplotype, whether it was first met with a recessive allele that its phenotype does not show.
    std::vector<char> conjectured;

    /// For each entry of the sample, its distinct phenotype.
    std::vector<int> phenotype_of_entry;
    /// For each distinct phenotype, its individuals.
    std::vector<double> counts;
    /// The lists of all distinct phenotypes end to end, and their bounds. A homozygote comes first in its
    /// list.
    std::vector<TGenotype> genotypes;
    std::vector<int> bounds{0};

    int num_phenotypes() const { return static_cast<int>(counts.size()); }
    std::span<const TGenotype> genotypes_of(int phenotype) const {
        return {genotypes.data() + bounds[phenotype], genotypes.data() + bounds[phenotype + 1]};
    }
};

/// Enumerates the genotypes at `loci`. Their number doubles with each heterozygous locus; when they would not
/// fit into memory, this is reported and nothing is returned.
std::optional<GenotypeLists> build_genotypes(const TPhenDB& phenotypes, std::span<const int> loci,
                                             bool recessive);

/// Extends by `further_loci` those genotypes of `previous` whose haplotypes both have a positive frequency.
std::optional<GenotypeLists> build_compatible_genotypes(const TPhenDB& phenotypes,
                                                        const GenotypeLists& previous,
                                                        std::span<const double> previous_frequencies,
                                                        std::span<const int> further_loci);

/// Rearranges the alleles of every haplotype so that its loci ascend.
void sort_loci(GenotypeLists& lists);

/// The genotype with its haplotypes in the order that follows the phenotype's two lines of data.
TGenotype as_written(TGenotype genotype, const TPhenotype& phenotype, const GenotypeLists& lists);

}  // namespace korv
