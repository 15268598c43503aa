#include "project/population.hpp"

#include <string_view>
#include <unordered_map>

#include "core/errors.hpp"

namespace korv {

namespace {

/// The data text of the sample's first entry, or null.
const std::string* first_text(const Population& sample) {
    if (sample.profile.GenotypicData)
        return sample.phen_db.empty() ? nullptr : &sample.phen_db[0].gametes[0].text;
    return sample.haplotype_list.empty() ? nullptr : &sample.haplotype_list[0].haplodef->definition;
}

/// What makes two haplotypes the same in a pool: their alleles, or their name when they have none.
std::string_view pooling_key(const HaploDef& haplotype) {
    if (haplotype.alleles.empty()) return haplotype.name;
    return {reinterpret_cast<const char*>(haplotype.alleles.data()),
            haplotype.alleles.size() * sizeof(AlleleCode)};
}

}  // namespace

int Population::get_num_loci() const {
    if (!profile.GenotypicData) {
        return haplotype_list.empty() ? 0 : static_cast<int>(haplotype_list[0].haplodef->alleles.size());
    }
    return phen_db.empty() ? 0 : count_loci(phen_db[0].gametes[0].text, profile.LocusSeparator);
}

std::string Population::get_short_name() const {
    constexpr std::size_t head = 6;
    constexpr std::size_t tail = 3;
    std::string label = name.substr(0, head);
    if (name.size() < head + tail) return label;
    for (std::size_t i = name.size(); i > head && label.size() < head + tail; --i) {
        if (name[i - 1] != ' ') label += name[i - 1];
    }
    return label;
}

void Population::make_all_blanks() {
    if (!allele_db->loci.empty()) return;
    const std::string* text = first_text(*this);
    if (!text) {
        global_errors.report(Severity::warning, "Population::make_all_blanks()", Message::empty_phenotype_db);
        return;
    }
    allele_db->loci.resize(count_loci(*text, profile.LocusSeparator));
    for (TLocus& locus : allele_db->loci) locus.add_allele(profile.RecessiveAllele);
}

void Population::set_all_pseudo_hapl() {
    for (TPhenotype& phenotype : phen_db) {
        for (Gamete& gamete : phenotype.gametes) {
            gamete.alleles = allele_db->add_alleles(gamete.text, profile.LocusSeparator);
        }
    }
}

void Population::haplotype_transf(Haplo_DB& list) {
    haplotype_list.clear();
    for (HaploDef& haplotype : list)
        haplotype_list.push_back({&haplotype, static_cast<int>(haplotype.count)});
}

void Population::merge_phaplodefs(const Population& other) {
    sample_size += other.sample_size;
    allele_db = other.allele_db;
    if (!other.phen_db.empty()) {
        phen_db.insert(phen_db.end(), other.phen_db.begin(), other.phen_db.end());
        return;
    }
    std::unordered_map<std::string_view, std::size_t> entry_of;
    for (std::size_t i = 0; i < haplotype_list.size(); ++i) {
        entry_of.emplace(pooling_key(*haplotype_list[i].haplodef), i);
    }
    for (const PHaploDef& added : other.haplotype_list) {
        const auto [entry, is_new] =
            entry_of.try_emplace(pooling_key(*added.haplodef), haplotype_list.size());
        if (is_new) haplotype_list.push_back({added.haplodef, 0});
        haplotype_list[entry->second].count += added.count;
    }
    num_haplotypes = num_defined_haplotypes = static_cast<int>(haplotype_list.size());
}

}  // namespace korv
