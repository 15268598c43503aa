#include "phase/phenotype_db.hpp"

#include <algorithm>
#include <numeric>

#include "core/errors.hpp"
#include "phase/haplotype_table.hpp"

namespace korv {
namespace {

/// Counts that come from relative frequencies may fall just short of a whole number.
int whole_individuals(const TPhenotype& phenotype) {
    return static_cast<int>(phenotype.count + 0.0001);
}

}  // namespace

std::vector<int> all_loci(const TPhenDB& phenotypes) {
    std::vector<int> loci(phenotypes.empty() ? 0 : phenotypes.front().gametes[0].alleles.size());
    std::iota(loci.begin(), loci.end(), 0);
    return loci;
}

TPhenDB explode_base(const TPhenDB& phenotypes) {
    TPhenDB individuals;
    bool rounded_up = false;
    for (const TPhenotype& phenotype : phenotypes) {
        if (phenotype.count <= 0.0) continue;
        individuals.push_back(phenotype);
        rounded_up |= whole_individuals(phenotype) == 0;
    }
    for (const TPhenotype& phenotype : phenotypes) {
        individuals.insert(individuals.end(), std::max(whole_individuals(phenotype) - 1, 0), phenotype);
    }
    for (TPhenotype& individual : individuals) individual.count = 1.0;
    if (rounded_up)
        global_errors.report(Severity::error, "TPhenDB::explode_base()", Message::phenotype_count_changed);
    return individuals;
}

TPhenDB check_pheno_redundancy(const TPhenDB& phenotypes) {
    const std::vector<int> loci = all_loci(phenotypes);
    TPopHaploDB keys(2 * loci.size());
    TPhenDB merged;
    std::vector<AlleleCode> key;
    for (const TPhenotype& phenotype : phenotypes) {
        key.clear();
        append_phase_free(key, phenotype, loci);
        const int distinct = keys.add_haplotype(key);
        if (distinct == std::ssize(merged)) {
            merged.push_back(phenotype);
        } else {
            merged[distinct].count += phenotype.count;
        }
    }
    return merged;
}

}  // namespace korv
