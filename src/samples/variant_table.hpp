#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korv {

/// A set of haplotypes, held as their deviations from a reference that shows a common symbol at every locus.
///
/// Most variants of a population are rare, so a sum over all loci for a pair of haplotypes is found from what
/// each of the two adds to the reference, mended at the few loci where both deviate. Monomorphic loci cost
/// nothing.
class VariantTable {
public:
    struct Allele {
        int symbol;
        std::int64_t copies;
        std::size_t first_carrier;
        std::size_t end_carrier;
    };

    VariantTable() = default;

    /// One row of symbols and one number of gene copies for each haplotype. All rows are equally long.
    /// Symbols are `unsigned char` or `int`.
    template <class Symbol>
    VariantTable(const std::vector<std::span<const Symbol>>& rows, std::span<const int> counts);

    int num_haplotypes() const { return static_cast<int>(first_variant_.size()) - 1; }
    int num_loci() const { return static_cast<int>(first_allele_.size()) - 1; }

    /// The symbols that occur at a locus, the reference's first. Haplotypes without copies count too.
    std::span<const Allele> alleles_at(int locus) const {
        return {alleles_.data() + first_allele_[locus], alleles_.data() + first_allele_[locus + 1]};
    }

    /// Calls `visit(i, j, sum)` for all haplotypes j < i, row after row, with the sum of `score(locus, a, b)`
    /// over the usable loci, a and b being the symbols of the two. Scores are symmetric, and add and subtract
    /// exactly.
    template <class Score, class Visit>
    void for_each_pair(std::span<const char> usable, Score score, Visit visit) const;

    /// The same sum, added up over all pairs of gene copies. Equal symbols are taken to score 0.
    template <class Score>
    double sum_over_pairs(std::span<const char> usable, Score score) const;

private:
    struct Variant {
        int locus;
        int symbol;
    };

    std::span<const Variant> variants_of(int haplotype) const {
        return {variants_.data() + first_variant_[haplotype],
                variants_.data() + first_variant_[haplotype + 1]};
    }
    void index_by_locus(std::span<const int> reference, std::span<const int> counts);

    std::vector<Variant> variants_;
    std::vector<std::size_t> first_variant_{0};  // by haplotype
    std::vector<Allele> alleles_;
    std::vector<std::size_t> first_allele_{0};  // by locus
    std::vector<int> carriers_;                 // of each allele but the reference's, ascending
};

template <class Score, class Visit>
void VariantTable::for_each_pair(std::span<const char> usable, Score score, Visit visit) const {
    using Sum = decltype(score(0, 0, 0));
    Sum reference_sum{};
    for (int locus = 0; locus < num_loci(); ++locus) {
        const int reference = alleles_at(locus)[0].symbol;
        if (usable[locus]) reference_sum += score(locus, reference, reference);
    }

    std::vector<Sum> added(num_haplotypes());  // by each haplotype, when it is paired with the reference
    std::vector<Sum> row(num_haplotypes());
    for (int i = 0; i < num_haplotypes(); ++i) {
        for (const auto [locus, symbol] : variants_of(i)) {
            if (!usable[locus]) continue;
            const auto alleles = alleles_at(locus);
            const int reference = alleles[0].symbol;
            const Sum own = score(locus, symbol, reference) - score(locus, reference, reference);
            added[i] += own;
            for (const Allele& other : alleles.subspan(1)) {
                const Sum overlap =
                    score(locus, symbol, other.symbol) - score(locus, reference, other.symbol) - own;
                for (std::size_t k = other.first_carrier; k < other.end_carrier && carriers_[k] < i; ++k) {
                    row[carriers_[k]] += overlap;
                }
            }
        }
        const Sum with_reference = reference_sum + added[i];
        for (int j = 0; j < i; ++j) {
            visit(i, j, with_reference + row[j]);
            row[j] = added[j];
        }
        row[i] = added[i];
    }
}

template <class Score>
double VariantTable::sum_over_pairs(std::span<const char> usable, Score score) const {
    double sum = 0.0;
    for (int locus = 0; locus < num_loci(); ++locus) {
        if (!usable[locus]) continue;
        const auto alleles = alleles_at(locus);
        for (std::size_t a = 1; a < alleles.size(); ++a) {
            for (std::size_t b = 0; b < a; ++b) {
                const double pairs =
                    static_cast<double>(alleles[a].copies) * static_cast<double>(alleles[b].copies);
                sum += pairs * score(locus, alleles[a].symbol, alleles[b].symbol);
            }
        }
    }
    return sum;
}

}  // namespace korv
