#include "project/samples.hpp"

#include <string>
#include <utility>

namespace korv {

namespace {

/// Finds the haplotype that a gamete spells, or appends it to the list.
class HaplotypeFinder {
public:
    explicit HaplotypeFinder(Haplo_DB& haplotypes) : haplotypes_(haplotypes) {
        for (HaploDef& haplotype : haplotypes) by_definition_.emplace(haplotype.definition, &haplotype);
    }

    HaploDef& find_or_add(const Gamete& gamete) {
        if (const auto known = by_definition_.find(gamete.text); known != by_definition_.end()) {
            return *known->second;
        }
        const int number = haplotypes_.size() + 1;
        HaploDef& haplotype = haplotypes_.add('h' + std::to_string(number), gamete.text);
        haplotype.id = number;
        haplotype.alleles = gamete.alleles;
        by_definition_.emplace(haplotype.definition, &haplotype);
        return haplotype;
    }

private:
    Haplo_DB& haplotypes_;
    std::unordered_map<std::string_view, HaploDef*> by_definition_;
};

void convert_phenotypes(Population& sample, HaplotypeFinder& finder) {
    TPHaploList& entries = sample.haplotype_list;
    entries.clear();
    std::unordered_map<const HaploDef*, std::size_t> entry_of;
    for (TPhenotype& phenotype : sample.phen_db) {
        for (Gamete& gamete : phenotype.gametes) {
            gamete.haplodef = &finder.find_or_add(gamete);
            const auto [entry, is_new] = entry_of.try_emplace(gamete.haplodef, entries.size());
            if (is_new) entries.push_back({gamete.haplodef, 0});
            entries[entry->second].count += phenotype.individuals();
        }
    }
    sample.num_haplotypes = sample.num_defined_haplotypes = static_cast<int>(entries.size());
    sample.gametic_converted = true;
}

}  // namespace

Population& Samples::add(Owner sample) {
    Population& added = *samples_.emplace_back(std::move(sample));
    by_name_.emplace(added.name, &added);
    gene_copies_ += added.sample_size;
    return added;
}

Population* Samples::find(std::string_view name) const {
    const auto entry = by_name_.find(name);
    return entry == by_name_.end() ? nullptr : entry->second;
}

void Samples::set_allele_db(TAlleleDB* db) {
    for (Population& sample : *this) sample.allele_db = db;
}

void Samples::set_all_pseudo_hapl() {
    for (Population& sample : *this) sample.set_all_pseudo_hapl();
}

void Samples::genot_to_gam_data(Haplo_DB& haplotypes) {
    HaplotypeFinder finder(haplotypes);
    for (Population& sample : *this) convert_phenotypes(sample, finder);

    for (HaploDef& haplotype : haplotypes) haplotype.count = 0;
    for (const Population& sample : *this) {
        for (const PHaploDef& entry : sample.haplotype_list) entry.haplodef->count += entry.count;
    }
}

}  // namespace korv
