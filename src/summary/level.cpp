#include "summary/level.hpp"

#include <algorithm>
#include <limits>

#include "stats/gene_diversity.hpp"

namespace korv {
namespace {

std::int64_t total_range(const SummaryLevel& level, std::size_t locus) {
    std::int64_t smallest = std::numeric_limits<int>::max();
    std::int64_t largest = std::numeric_limits<int>::min();
    for (const PopGenetics* sample : level.columns) {
        const LocusDiversity& row = locus_of(*sample, locus);
        if (row.num_alleles == 0) continue;
        smallest = std::min<std::int64_t>(smallest, row.min_size);
        largest = std::max<std::int64_t>(largest, row.max_size);
    }
    return std::max<std::int64_t>(largest - smallest, 0);
}

}  // namespace

SummaryLevel::SummaryLevel(const Samples& analysed) : samples(analysed) {
    for (const Population& sample : samples) {
        columns.push_back(&dynamic_cast<const PopGenetics&>(sample));
        num_loci = std::max(num_loci, columns.back()->results.locus_table.loci.size());
    }
}

const LocusDiversity& locus_of(const PopGenetics& sample, std::size_t locus) {
    static constexpr LocusDiversity untyped;
    const std::vector<LocusDiversity>& loci = sample.results.locus_table.loci;
    return locus < loci.size() ? loci[locus] : untyped;
}

const PopulSequence& as_sequences(const PopGenetics& sample) {
    return dynamic_cast<const PopulSequence&>(sample);
}

std::vector<AlleleCount> pool_alleles(const SummaryLevel& level, std::size_t locus) {
    std::vector<AlleleCount> pooled(level.locus(locus).size(), {no_allele, 0});
    for (const PopGenetics* sample : level.columns) {
        const LocusTable& table = sample->results.locus_table;
        if (locus >= table.loci.size()) continue;
        for (const auto [code, count] : table.alleles_at(locus))
            pooled[code] = {code, pooled[code].count + count};
    }
    std::erase_if(pooled, [](const AlleleCount& allele) { return allele.code == no_allele; });
    return pooled;
}

double unbiased_gene_diversity(const std::vector<AlleleCount>& alleles) {
    double copies = 0.0;
    double squares = 0.0;
    for (const AlleleCount& allele : alleles) {
        copies += allele.count;
        squares += static_cast<double>(allele.count) * allele.count;
    }
    return expected_heterozygosity(squares, copies);
}

std::vector<LocusTotals> locus_totals(const SummaryLevel& level) {
    std::vector<LocusTotals> totals;
    totals.reserve(level.num_loci);
    for (std::size_t locus = 0; locus < level.num_loci; ++locus) {
        const std::vector<AlleleCount> alleles = pool_alleles(level, locus);
        const AlleleCode missing = level.locus(locus).missing_allele(level.samples.profile.MissingData);
        const auto named = std::ssize(alleles) - std::ranges::count(alleles, missing, &AlleleCount::code);
        totals.push_back(
            {unbiased_gene_diversity(alleles), static_cast<int>(named), total_range(level, locus)});
    }
    return totals;
}

}  // namespace korv
