#include "project/verification.hpp"

#include <algorithm>

#include "core/errors.hpp"

namespace korv {

namespace {

constexpr auto reporter = "Samples::verify_data()";

bool all_missing(const std::vector<AlleleCode>& alleles, const std::vector<AlleleCode>& missing) {
    return !alleles.empty() && std::equal(alleles.begin(), alleles.end(), missing.begin());
}

bool verify_phenotypes(Population& sample, const std::vector<AlleleCode>& missing) {
    TPhenDB& phenotypes = sample.phen_db;
    for (const TPhenotype& phenotype : phenotypes) {
        for (const Gamete& gamete : phenotype.gametes) {
            if (gamete.alleles.size() != phenotypes[0].gametes[0].alleles.size())
                return refuse(reporter, Message::phenotypes_differ_in_loci);
        }
    }
    std::erase_if(phenotypes, [&](const TPhenotype& phenotype) {
        const auto& [first, second] = phenotype.gametes;
        if (!all_missing(first.alleles, missing) || !all_missing(second.alleles, missing)) return false;
        sample.sample_size -= 2.0 * phenotype.individuals();
        sample.num_haplotypes -= 2;
        return true;
    });
    return !phenotypes.empty() || refuse("Samples::verify_data() ", Message::population_without_data);
}

bool verify_haplotypes(Population& sample, const std::vector<AlleleCode>& missing) {
    TPHaploList& entries = sample.haplotype_list;
    for (const PHaploDef& entry : entries) {
        if (entry.haplodef->alleles.size() != entries[0].haplodef->alleles.size())
            return refuse(reporter, Message::haplotypes_differ_in_loci);
    }
    std::erase_if(entries, [&](const PHaploDef& entry) {
        if (!all_missing(entry.haplodef->alleles, missing)) return false;
        entry.haplodef->count = 0;
        sample.sample_size -= entry.count;
        --sample.num_haplotypes;
        return true;
    });
    return !entries.empty() || refuse(reporter, Message::population_without_data);
}

}  // namespace

bool verify_data(Samples& samples, Haplo_DB& haplotypes) {
    if (samples.empty()) return true;
    const ProfileSettings& profile = samples.profile;
    const std::vector<AlleleCode> missing = samples[0].allele_db->missing_alleles(profile.MissingData);
    for (Population& sample : samples) {
        if (!(profile.GenotypicData ? verify_phenotypes : verify_haplotypes)(sample, missing)) return false;
        sample.num_defined_haplotypes = sample.num_haplotypes;
    }
    const int loci = samples[0].get_num_loci();
    for (const Population& sample : samples) {
        if (sample.get_num_loci() != loci) return refuse(reporter, Message::samples_differ_in_loci);
    }
    // Listed haplotypes that no sample uses still enter the distance matrix.
    for (const HaploDef& haplotype : haplotypes) {
        const std::string& text = haplotype.definition;
        if (!text.empty() && count_loci(text, profile.LocusSeparator) != loci)
            return refuse(reporter, Message::haplotypes_differ_in_loci);
    }
    // One that is listed by name alone has nothing to compare: all its alleles count as missing.
    for (HaploDef& haplotype : haplotypes) {
        if (!haplotype.definition.empty()) continue;
        for (int locus = 0; locus < loci; ++locus) {
            if (profile.LocusSeparator != no_separator) haplotype.definition += profile.LocusSeparator;
            haplotype.definition += profile.MissingData;
        }
        haplotype.build_allele_list(*samples[0].allele_db, profile.LocusSeparator);
    }
    return true;
}

}  // namespace korv
