#pragma once

#include <span>

namespace korv {

/// The gene diversity (Molecular Evolutionary Genetics, 1987) of the haplotypes of one sample.
struct GeneDiversity {
    double sum_sq_hapl_freqs = 0.0;
    double gene_div = 0.0;     ///< unbiased; 1 when all gene copies differ, so also for a single one
    double gene_div_sd = 0.0;  ///< for the sampling process alone

    double homozygosity() const { return 1.0 - gene_div; }
};

/// The sum of the squared frequencies of allele classes with these numbers of copies, out of `n`.
double sum_sq_freqs(std::span<const int> counts, double n);

/// `counts` are the sizes of the allele classes that are not empty.
GeneDiversity gene_diversity(std::span<const int> counts, double n);

/// The unbiased expected heterozygosity from the sum of the squared allele counts; 0 below two gene copies.
double expected_heterozygosity(double sum_sq_counts, double gene_copies);

}  // namespace korv
