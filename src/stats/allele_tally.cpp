#include "stats/allele_tally.hpp"

#include <algorithm>

namespace korv {

AlleleTally::AlleleTally(const Population& sample) : alleles_(sample.allele_db) {
    // A sample that stands for a haplotype list has entries but no phenotypes, whatever its profile says.
    const bool entries_only = sample.phen_db.empty() && !sample.haplotype_list.empty();
    const int own_loci = entries_only ? static_cast<int>(sample.haplotype_list[0].haplodef->alleles.size())
                                      : sample.get_num_loci();
    const int loci = alleles_ ? std::min(own_loci, alleles_->num_loci()) : 0;
    for (int locus = 0; locus < loci; ++locus)
        starts_.push_back(starts_.back() + alleles_->loci[locus].size());
    copies_.resize(starts_.back());
    shown_.resize(starts_.back());
}

void AlleleTally::add(std::span<const AlleleCode> alleles, double copies) {
    const std::size_t loci = std::min(alleles.size(), starts_.size() - 1);
    for (std::size_t locus = 0; locus < loci; ++locus) {
        const std::size_t cell = starts_[locus] + alleles[locus];
        copies_[cell] += copies;
        shown_[cell] = true;
    }
}

void AlleleTally::add(const TPHaploList& entries) {
    for (const PHaploDef& entry : entries) add(entry.haplodef->alleles, entry.count);
}

void AlleleTally::add(const TPhenotype& phenotype, double individuals) {
    for (const Gamete& gamete : phenotype.gametes) add(gamete.alleles, individuals);
}

}  // namespace korv
