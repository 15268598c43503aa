#pragma once

#include <optional>
#include <vector>

#include "core/matrices.hpp"
#include "project/samples.hpp"

namespace korv {

/// How likely a genotype is in each sample, at Hardy-Weinberg and linkage equilibrium (Mol. Ecol. 4:347,
/// 1995).
///
/// An individual is not left out of its own sample's frequencies, and missing data count as an allele.
class IndLikelihood {
public:
    /// The alleles of the samples' phenotypes must be those of `alleles`.
    IndLikelihood(const Samples& samples, const TAlleleDB& alleles);

    /// The natural logarithm of the likelihood in each sample; none in a sample without phenotypes.
    std::vector<std::optional<double>> compute_likelihoods(const TPhenotype& phenotype) const;

private:
    void calc_alleles_freqs(const Population& sample, int column);

    /// The first row of each locus in `log_frequencies_`, and the end of the last.
    std::vector<int> first_row_;
    /// One row for each allele and one column for each sample.
    RectMat log_frequencies_;
    std::vector<bool> has_phenotypes_;
};

}  // namespace korv
