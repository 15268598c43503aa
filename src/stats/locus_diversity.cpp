#include "stats/locus_diversity.hpp"

#include <algorithm>
#include <string>

#include "core/text.hpp"
#include "stats/allele_size.hpp"
#include "stats/allele_tally.hpp"
#include "stats/gene_diversity.hpp"

namespace korv {
namespace {

bool is_usable(std::string_view allele, const ProfileSettings& profile) {
    if (is_missing(allele, profile)) return false;
    return profile.DataType != DataType::dna || allele.size() != 1 || !contains(ambiguity_codes, allele[0]);
}

/// Appends the locus and its alleles to the table.
void add_locus(LocusTable& table, const AlleleTally& tally, int locus, const ProfileSettings& profile) {
    LocusDiversity& row = table.loci.emplace_back();
    row.locus = locus;
    double squares = 0.0;
    tally.for_each_allele(locus, [&](AlleleCode code, const std::string& name, double copies) {
        const bool usable = is_usable(name, profile);
        table.allele_counts.push_back({code, usable ? static_cast<int>(copies) : 0});
        if (!usable) return;
        if (profile.DataType == DataType::microsat) {
            const int size = allele_size(name);
            row.min_size = row.num_alleles == 0 ? size : std::min(row.min_size, size);
            row.max_size = row.num_alleles == 0 ? size : std::max(row.max_size, size);
        }
        ++row.num_alleles;
        row.gene_copies += static_cast<int>(copies);
        squares += copies * copies;
    });
    table.first_allele.push_back(table.allele_counts.size());
    row.exp_het = expected_heterozygosity(squares, row.gene_copies);
}

void add_observed_heterozygosity(LocusTable& table, const Population& sample) {
    std::vector<std::size_t> starts;
    std::vector<char> usable;
    for (std::size_t locus = 0; locus < table.loci.size(); ++locus) {
        starts.push_back(usable.size());
        for (const std::string& name : sample.allele_db->loci[locus].names()) {
            usable.push_back(is_usable(name, sample.profile));
        }
    }

    std::vector<int> typed(starts.size(), 0);
    std::vector<int> heterozygous(starts.size(), 0);
    for (const TPhenotype& phenotype : sample.phen_db) {
        const auto& first = phenotype.gametes[0].alleles;
        const auto& second = phenotype.gametes[1].alleles;
        const std::size_t loci = std::min({starts.size(), first.size(), second.size()});
        const int individuals = phenotype.individuals();
        for (std::size_t locus = 0; locus < loci; ++locus) {
            if (!usable[starts[locus] + first[locus]] || !usable[starts[locus] + second[locus]]) continue;
            typed[locus] += individuals;
            heterozygous[locus] += individuals * (first[locus] != second[locus]);
        }
    }
    for (std::size_t locus = 0; locus < starts.size(); ++locus) {
        if (typed[locus] > 0)
            table.loci[locus].obs_het = static_cast<double>(heterozygous[locus]) / typed[locus];
    }
}

}  // namespace

LocusTable compute_locus_diversity(const Population& sample) {
    const ProfileSettings& profile = sample.profile;
    LocusTable table;
    if (profile.DataType == DataType::frequency) return table;

    AlleleTally tally(sample);
    if (profile.GenotypicData) {
        for (const TPhenotype& phenotype : sample.phen_db) tally.add(phenotype, phenotype.individuals());
    } else {
        tally.add(sample.haplotype_list);
    }
    table.loci.reserve(tally.num_loci());
    for (int locus = 0; locus < tally.num_loci(); ++locus) add_locus(table, tally, locus, profile);
    if (profile.GenotypicData) add_observed_heterozygosity(table, sample);

    table.gene_copies = mean_over(table.loci, &LocusDiversity::gene_copies);
    table.num_alleles = mean_over(table.loci, &LocusDiversity::num_alleles);
    table.exp_het = mean_over(table.loci, &LocusDiversity::exp_het);
    if (profile.DataType == DataType::microsat) {
        const std::vector<LocusDiversity> polymorphic = polymorphic_loci(table, sample);
        table.allelic_range = mean_over(polymorphic, &LocusDiversity::allelic_range);
        table.gw_stat = mean_over(polymorphic, &LocusDiversity::gw_stat);
    }
    return table;
}

std::vector<LocusDiversity> polymorphic_loci(const LocusTable& table, const Population& sample) {
    std::vector<LocusDiversity> loci;
    for (const LocusDiversity& row : table.loci) {
        if (row.locus < std::ssize(sample.polymorphic_locus) && sample.polymorphic_locus[row.locus]) {
            loci.push_back(row);
        }
    }
    return loci;
}

}  // namespace korv
