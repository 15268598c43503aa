#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "project/phenotypes.hpp"

namespace korv {

/// The numbers of all loci, from 0; none when there is no phenotype.
std::vector<int> all_loci(const TPhenDB& phenotypes);

/// Appends the phenotype's two alleles at each of `loci`, the lower code first: a key that ignores the phase.
inline void append_phase_free(std::vector<AlleleCode>& key, const TPhenotype& phenotype,
                              std::span<const int> loci) {
    for (const int locus : loci) {
        const auto [low, high] =
            std::minmax(phenotype.gametes[0].alleles[locus], phenotype.gametes[1].alleles[locus]);
        key.push_back(low);
        key.push_back(high);
    }
}

/// One entry of count 1 for each individual: first the entries themselves, then their further copies.
/// Entries of count 0 are left out; a count below 1 still makes one individual, and that is reported.
TPhenDB explode_base(const TPhenDB& phenotypes);

/// Merges the entries that have the same two alleles at every locus, whatever their phase, into the first.
TPhenDB check_pheno_redundancy(const TPhenDB& phenotypes);

}  // namespace korv
