#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "phase/genotypes.hpp"
#include "project/phenotypes.hpp"

namespace korv {

/// The log-likelihood of a sample that holds an impossible phenotype.
constexpr double floor_log_likelihood = -static_cast<double>(std::numeric_limits<float>::max());

struct EmOptions {
    /// Random starting points, and iterations from each. One of each is the least that is done.
    int starts = 1;
    int max_iterations = 1000;
    /// A start ends when an iteration changes the estimates by less than this in sum.
    double epsilon = 1e-7;
    /// Whether an apparent homozygote may carry the recessive allele.
    bool recessive = false;
    /// The inbreeding coefficient F, in [0, 1); without a value it is estimated.
    std::optional<double> inbreeding = 0.0;
};

/// The best of several runs of the EM algorithm.
struct EmEstimate {
    GenotypeLists lists;
    /// For each haplotype of `lists`.
    std::vector<double> frequencies;
    /// The sum of count x ln(probability) over the phenotypes, without the multinomial constant.
    double log_likelihood = floor_log_likelihood;
    /// Never negative: a surplus of heterozygotes gives 0.
    double inbreeding = 0.0;
    /// How many log-likelihoods at least 1e-6 apart the starts reached.
    int distinct_maxima = 0;
};

/// The probability of a genotype under inbreeding F.
inline double genotype_probability(TGenotype genotype, std::span<const double> frequencies, double F) {
    const double product = (1.0 - F) * frequencies[genotype.first] * frequencies[genotype.second];
    return genotype.homozygous() ? product + F * frequencies[genotype.first] : 2.0 * product;
}

/// Runs the EM algorithm (Mol. Biol. Evol. 12:921, 1995) on enumerated genotypes. Each start advances the
/// progress line.
EmEstimate maximise_likelihood(GenotypeLists lists, const EmOptions& options);

/// Maximum-likelihood frequencies of the haplotypes at `loci`; nothing when there are too many to enumerate.
std::optional<EmEstimate> calc_ML_hapl_freq_hill95_LD(const TPhenDB& phenotypes, std::span<const int> loci,
                                                      const EmOptions& options);

}  // namespace korv
