#include "compare/genotype_likelihoods.hpp"

#include <cmath>
#include <numbers>

namespace korv {

IndLikelihood::IndLikelihood(const Samples& samples, const TAlleleDB& alleles) : first_row_{0} {
    for (const TLocus& locus : alleles.loci) first_row_.push_back(first_row_.back() + locus.size());
    log_frequencies_ = RectMat(first_row_.back(), samples.size());
    for (int column = 0; column < samples.size(); ++column) {
        has_phenotypes_.push_back(!samples[column].phen_db.empty());
        if (has_phenotypes_.back()) calc_alleles_freqs(samples[column], column);
    }
}

void IndLikelihood::calc_alleles_freqs(const Population& sample, int column) {
    std::vector<double> counts(first_row_.back());
    double copies = 0.0;
    for (const TPhenotype& phenotype : sample.phen_db) {
        for (const Gamete& gamete : phenotype.gametes) {
            copies += phenotype.count;
            for (std::size_t locus = 0; locus < gamete.alleles.size(); ++locus) {
                counts[first_row_[locus] + gamete.alleles[locus]] += phenotype.count;
            }
        }
    }
    constexpr double absent_below = 1e-15;
    // An absent allele gets the frequency at which it would be missed 95% of the time, had the sample one
    // individual for each phenotype entry.
    const double log_floor = std::log(-std::expm1(std::log(0.95) / (2.0 * sample.phen_db.size())));
    for (int row = 0; row < log_frequencies_.nrows(); ++row) {
        const double frequency = copies > 0 ? counts[row] / copies : 0.0;
        log_frequencies_(row, column) = frequency < absent_below ? log_floor : std::log(frequency);
    }
}

std::vector<std::optional<double>> IndLikelihood::compute_likelihoods(const TPhenotype& phenotype) const {
    const auto& [first, second] = phenotype.gametes;
    std::vector<double> sums(has_phenotypes_.size());
    int heterozygous = 0;
    for (std::size_t locus = 0; locus < first.alleles.size(); ++locus) {
        const auto p = log_frequencies_.row(first_row_[locus] + first.alleles[locus]);
        const auto q = log_frequencies_.row(first_row_[locus] + second.alleles[locus]);
        for (std::size_t sample = 0; sample < sums.size(); ++sample) sums[sample] += p[sample] + q[sample];
        heterozygous += first.alleles[locus] != second.alleles[locus];
    }
    std::vector<std::optional<double>> likelihoods(sums.size());
    for (std::size_t sample = 0; sample < sums.size(); ++sample) {
        if (has_phenotypes_[sample]) likelihoods[sample] = sums[sample] + heterozygous * std::numbers::ln2;
    }
    return likelihoods;
}

}  // namespace korv
