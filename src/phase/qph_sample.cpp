#include "phase/qph_sample.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "phase/phenotype_db.hpp"

namespace korv {
namespace {

/// "??" is as unknown as "?"; but where the symbol is "0" or "N", "098" and "N2" are real alleles.
bool is_unknown(const std::string& name, char missing_data) {
    const bool may_begin_a_name = std::isalnum(static_cast<unsigned char>(missing_data)) != 0;
    return name.starts_with(missing_data) && (name.size() == 1 || !may_begin_a_name);
}

/// The alleles of a locus in the whole project, apart from missing data. Every locus lists the recessive
/// allele, so that one counts only when this sample shows it.
std::vector<AlleleCode> real_alleles(const Population& population, int locus) {
    const TLocus& alleles = population.allele_db->loci[locus];
    const auto shows_recessive = [&](const TPhenotype& phenotype) {
        return phenotype.gametes[0].alleles[locus] == recessive_allele ||
               phenotype.gametes[1].alleles[locus] == recessive_allele;
    };
    const AlleleCode missing = alleles.missing_allele(population.profile.MissingData);
    std::vector<AlleleCode> real;
    for (AlleleCode code = 0; code < alleles.size(); ++code) {
        if (code == missing) continue;
        if (code != recessive_allele || std::ranges::any_of(population.phen_db, shows_recessive)) {
            real.push_back(code);
        }
    }
    return real;
}

QphSite make_site(const Population& population, int locus) {
    const TLocus& alleles = population.allele_db->loci[locus];
    QphSite site{locus, {}};
    std::map<long long, int> value_of_size{{-1, QphSite::unknown}};
    for (AlleleCode code = no_allele; code < alleles.size(); ++code) {
        if (population.profile.DataType != DataType::microsat) {
            site.values.push_back(code == no_allele ? QphSite::unknown : code);
            continue;
        }
        const std::string name =
            code == no_allele ? std::string(1, population.profile.MissingData) : alleles.name(code);
        const long long size = std::strtoll(name.c_str(), nullptr, 10);
        site.values.push_back(value_of_size.try_emplace(size, code + 1).first->second);
    }
    return site;
}

/// Makes a site of every locus with two real alleles, and gives each locus its reference allele.
void constructReferenceHaplotype(const Population& population, TGenotSample& sample) {
    for (const int locus : all_loci(population.phen_db)) {
        const std::vector<AlleleCode> alleles = real_alleles(population, locus);
        sample.reference.push_back(alleles.empty() ? no_allele : alleles.front());
        if (alleles.size() > 1) sample.sites.push_back(make_site(population, locus));
    }
}

TGamete site_alleles(const Gamete& gamete, const TGenotSample& sample) {
    TGamete alleles;
    alleles.reserve(sample.sites.size());
    for (const QphSite& site : sample.sites) {
        const AlleleCode code = gamete.alleles[site.locus];
        alleles.push_back(
            is_unknown(sample.allele_db->name(site.locus, code), sample.missing_data) ? no_allele : code);
    }
    return alleles;
}

}  // namespace

TGamete TGenotIndividual::gamete(int which, const Phase& phase) const {
    TGamete alleles(phase.size());
    for (std::size_t site = 0; site < phase.size(); ++site)
        alleles[site] = gametes[which ^ phase[site]][site];
    return alleles;
}

std::string TGenotSample::tokens(std::span<const AlleleCode> gamete) const {
    std::string text;
    std::size_t site = 0;
    for (int locus = 0; locus < std::ssize(reference); ++locus) {
        const bool is_site = site < sites.size() && sites[site].locus == locus;
        const AlleleCode allele = is_site ? gamete[site++] : reference[locus];
        if (allele == no_allele) {
            text += missing_data;
        } else {
            text += allele_db->name(locus, allele);
        }
        text += ' ';
    }
    return text;
}

TGenotSample make_genot_sample(const Population& population) {
    TGenotSample sample;
    sample.allele_db = population.allele_db;
    sample.missing_data = population.profile.MissingData;
    constructReferenceHaplotype(population, sample);
    for (const TPhenotype& phenotype : explode_base(population.phen_db)) {
        sample.individuals.push_back(
            {phenotype.name,
             {site_alleles(phenotype.gametes[0], sample), site_alleles(phenotype.gametes[1], sample)}});
    }
    return sample;
}

}  // namespace korv
