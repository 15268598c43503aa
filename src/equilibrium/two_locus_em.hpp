#pragma once

#include <array>
#include <limits>
#include <span>
#include <vector>

#include "phase/em.hpp"

namespace korv {

/// An unphased genotype at two loci, whose alleles are numbered from 0.
struct TwoLocusGenotype {
    std::array<int, 2> first;
    std::array<int, 2> second;
    double count;
};

/// The EM algorithm for two codominant loci, which a permutation test runs many thousand times. Only double
/// heterozygotes have an open phase, so only they and their haplotypes are iterated.
class TwoLocusEm {
public:
    TwoLocusEm(int first_alleles, int second_alleles, const EmOptions& options);

    /// The greatest log-likelihood of all starts. The likelihood never falls from one iteration to the next,
    /// so a caller that only asks whether it reaches `enough` gets the first value that does.
    double maximise(std::span<const TwoLocusGenotype> genotypes,
                    double enough = std::numeric_limits<double>::infinity());

private:
    /// Double heterozygotes that consist of haplotypes 0 and 1, or of 2 and 3.
    struct Ambiguity {
        std::array<int, 4> haplotypes;
        double count;
    };

    void load(std::span<const TwoLocusGenotype> genotypes);
    void load_ambiguities(std::span<const TwoLocusGenotype> genotypes);
    int number(int first_allele, int second_allele);
    double climb(double enough);
    double iterate();
    double log_likelihood() const;

    std::size_t second_alleles_;
    EmOptions options_;

    /// The haplotypes that occur are numbered, those of the double heterozygotes first.
    std::vector<int> numbers_;
    std::vector<std::size_t> numbered_cells_;
    std::vector<Ambiguity> ambiguities_;
    /// Gene copies of each haplotype: in individuals of known phase, and as estimated for all.
    std::vector<double> known_;
    std::vector<double> copies_;
    std::vector<double> next_copies_;
    double total_copies_ = 0.0;
    /// The part of the log-likelihood that no iteration changes.
    double settled_ = 0.0;
};

}  // namespace korv
