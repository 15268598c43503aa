#pragma once

#include <iosfwd>
#include <span>
#include <vector>

#include "phase/em.hpp"
#include "project/phenotypes.hpp"

namespace korv {

/// The tables of one EM estimate. Haplotypes come in the order of their alleles' names; those above the
/// threshold are numbered 1, 2, ... and the others -1, -2, ...
class EmReport {
public:
    /// The two layouts differ only in their spacing.
    enum class Rows { plain, compacted };

    /// Every allele is followed by `separator`, unless that is `no_separator`.
    EmReport(const EmEstimate& estimate, const TAlleleDB& alleles, char separator, double threshold);

    /// `deviations` holds the standard deviation of each haplotype's frequency, or is empty.
    void print_haplotypes(std::ostream& out, std::span<const double> deviations,
                          Rows rows = Rows::plain) const;

    /// Lists the likely genotypes of each of the phenotypes from which the estimate was made.
    void print_ML_genot_freqs(std::ostream& out, const TPhenDB& phenotypes) const;

private:
    void print_haplotype(std::ostream& out, int haplotype) const;
    void print_phenotype(std::ostream& out, const TPhenotype& phenotype, int entry) const;

    const EmEstimate& estimate_;
    const TAlleleDB& alleles_;
    char separator_;
    double threshold_;
    std::vector<int> by_name_;
    std::vector<int> output_number_;
};

}  // namespace korv
