#include "phase/phenotype_db.hpp"

#include <numeric>

#include "phase/haplotype_table.hpp"

namespace korv {

std::vector<int> all_loci(const TPhenDB& phenotypes) {
    std::vector<int> loci(phenotypes.empty() ? 0 : phenotypes.front().gametes[0].alleles.size());
    std::iota(loci.begin(), loci.end(), 0);
    return loci;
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
