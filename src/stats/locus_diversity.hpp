#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/estimate.hpp"
#include "project/population.hpp"

namespace korv {

struct AlleleCount {
    AlleleCode code;
    int count;
};

/// One locus of one sample. Only usable alleles count: neither missing data nor, in DNA, ambiguity codes.
struct LocusDiversity {
    int locus = 0;
    int gene_copies = 0;
    int num_alleles = 0;
    double obs_het = 0.0;  ///< among the individuals with two usable alleles; 0 for haplotypic data
    double exp_het = 0.0;  ///< unbiased

    /// Microsatellites only; both are 0, and mean nothing, when the locus has no allele.
    int min_size = 0;
    int max_size = 0;

    std::int64_t allelic_range() const { return std::int64_t{max_size} - min_size; }

    /// The Garza-Williamson index (Mol. Ecol. 10:305, 2001), in the units of the allele names whatever the
    /// motif's length.
    double gw_stat() const { return num_alleles / static_cast<double>(allelic_range() + 1); }
};

/// The diversity of one sample, locus by locus. It is empty for FREQUENCY data.
struct LocusTable {
    std::vector<LocusDiversity> loci;

    /// Means and standard deviations over all loci.
    Estimate gene_copies;
    Estimate num_alleles;
    Estimate exp_het;

    /// Microsatellites only: the same over the polymorphic loci.
    Estimate allelic_range;
    Estimate gw_stat;

    /// The alleles of all loci, one locus after the other, and where each locus starts (and the last one
    /// ends).
    std::vector<AlleleCount> allele_counts;
    std::vector<std::size_t> first_allele{0};

    /// Every allele that the sample shows at a locus, by increasing code. The unusable ones have count 0.
    /// Pooled over the samples of a level, these give the totals of the summary tables.
    std::span<const AlleleCount> alleles_at(std::size_t locus) const {
        return std::span(allele_counts)
            .subspan(first_allele[locus], first_allele[locus + 1] - first_allele[locus]);
    }
};

/// Counts the phenotypes of genotypic data, or else the haplotype entries, which must have been compared.
LocusTable compute_locus_diversity(const Population& sample);

/// The rows of the loci that are polymorphic in the sample.
std::vector<LocusDiversity> polymorphic_loci(const LocusTable& table, const Population& sample);

/// The mean and standard deviation of one member of `LocusDiversity`.
template <typename Member>
Estimate mean_over(const std::vector<LocusDiversity>& loci, Member member) {
    std::vector<double> values;
    values.reserve(loci.size());
    for (const LocusDiversity& locus : loci)
        values.push_back(static_cast<double>(std::invoke(member, locus)));
    return mean_and_sd(values);
}

}  // namespace korv
