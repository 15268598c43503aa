#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "core/errors.hpp"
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
template <class Phenotype>
std::vector<Phenotype> explode_base(const std::vector<Phenotype>& phenotypes) {
    std::vector<Phenotype> individuals;
    for (const Phenotype& phenotype : phenotypes) {
        if (phenotype.count > 0.0) individuals.push_back(phenotype);
    }
    bool rounded_up = false;
    for (const Phenotype& phenotype : phenotypes) {
        // Counts that come from relative frequencies may fall just short of a whole number.
        const int whole = static_cast<int>(phenotype.count + 0.0001);
        rounded_up |= phenotype.count > 0.0 && whole == 0;
        individuals.insert(individuals.end(), std::max(whole - 1, 0), phenotype);
    }
    for (Phenotype& individual : individuals) individual.count = 1.0;
    if (rounded_up)
        global_errors.report(Severity::error, "TPhenDB::explode_base()", Message::phenotype_count_changed);
    return individuals;
}

/// Merges the entries that have the same two alleles at every locus, whatever their phase, into the first.
TPhenDB check_pheno_redundancy(const TPhenDB& phenotypes);

}  // namespace korv
