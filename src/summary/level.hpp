#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "project/samples.hpp"
#include "samples/popul_sequence.hpp"
#include "stats/pop_genetics.hpp"

namespace korv {

/// The analysed samples of one level, in the order of their columns. There is at least one.
struct SummaryLevel {
    explicit SummaryLevel(const Samples& analysed);

    const Samples& samples;
    std::vector<const PopGenetics*> columns;
    /// The length of the longest locus table: a sample whose data are all missing has none.
    std::size_t num_loci = 0;

    const TLocus& locus(std::size_t index) const { return columns.front()->allele_db->loci[index]; }
};

/// A locus that the sample's table lacks reads as untyped.
const LocusDiversity& locus_of(const PopGenetics& sample, std::size_t locus);

/// A sample of a level of DNA or RFLP data.
const PopulSequence& as_sequences(const PopGenetics& sample);

/// The copies of every allele that some sample shows at a locus, by increasing code. The missing-data symbol
/// and the ambiguity codes are listed without copies.
std::vector<AlleleCount> pool_alleles(const SummaryLevel& level, std::size_t locus);

/// The heterozygosity that these allele counts let expect; 0 below two gene copies.
double unbiased_gene_diversity(const std::vector<AlleleCount>& alleles);

/// One locus over all samples of a level.
struct LocusTotals {
    double exp_het = 0.0;
    int num_alleles = 0;             ///< ambiguity codes included, unlike in the samples' own numbers
    std::int64_t allelic_range = 0;  ///< among the samples typed at the locus
};

std::vector<LocusTotals> locus_totals(const SummaryLevel& level);

}  // namespace korv
