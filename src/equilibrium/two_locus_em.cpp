#include "equilibrium/two_locus_em.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/random.hpp"

namespace korv {
namespace {

constexpr int unnumbered = -1;

/// Keeps a vanishing haplotype, and the product of two, clear of the slow denormal numbers and of 0/0.
constexpr double trace_of_a_copy = 1e-140;

/// The likelihood costs as much as several iterations.
constexpr int iterations_between_looks = 16;

bool is_double_heterozygote(const TwoLocusGenotype& genotype) {
    return genotype.first[0] != genotype.first[1] && genotype.second[0] != genotype.second[1];
}

}  // namespace

TwoLocusEm::TwoLocusEm(int first_alleles, int second_alleles, const EmOptions& options)
    : second_alleles_(second_alleles),
      options_(options),
      numbers_(first_alleles * second_alleles_, unnumbered) {}

double TwoLocusEm::maximise(std::span<const TwoLocusGenotype> genotypes, double enough) {
    load(genotypes);
    if (ambiguities_.empty()) return settled_;
    double best = climb(enough);
    for (int start = 1; start < options_.starts && best < enough; ++start)
        best = std::max(best, climb(enough));
    return best;
}

int TwoLocusEm::number(int first_allele, int second_allele) {
    const std::size_t cell = first_allele * second_alleles_ + second_allele;
    if (numbers_[cell] == unnumbered) {
        numbers_[cell] = static_cast<int>(known_.size());
        numbered_cells_.push_back(cell);
        known_.push_back(trace_of_a_copy);
    }
    return numbers_[cell];
}

void TwoLocusEm::load_ambiguities(std::span<const TwoLocusGenotype> genotypes) {
    ambiguities_.clear();
    for (const TwoLocusGenotype& genotype : genotypes) {
        if (!is_double_heterozygote(genotype)) continue;
        const auto [a, A] = std::minmax(genotype.first[0], genotype.first[1]);
        const auto [b, B] = std::minmax(genotype.second[0], genotype.second[1]);
        ambiguities_.push_back({{number(a, b), number(A, B), number(a, B), number(A, b)}, genotype.count});
    }
    const auto key = [](const Ambiguity& entry) {
        return std::pair(entry.haplotypes[0], entry.haplotypes[1]);
    };
    std::ranges::sort(ambiguities_, {}, key);
    std::size_t distinct = 0;
    for (const Ambiguity& entry : ambiguities_) {
        if (distinct > 0 && key(ambiguities_[distinct - 1]) == key(entry)) {
            ambiguities_[distinct - 1].count += entry.count;
        } else {
            ambiguities_[distinct++] = entry;
        }
    }
    ambiguities_.resize(distinct);
}

void TwoLocusEm::load(std::span<const TwoLocusGenotype> genotypes) {
    for (const std::size_t cell : numbered_cells_) numbers_[cell] = unnumbered;
    numbered_cells_.clear();
    known_.clear();
    load_ambiguities(genotypes);
    copies_.resize(known_.size());
    next_copies_.resize(known_.size());

    total_copies_ = 0.0;
    double heterozygotes = 0.0;
    for (const TwoLocusGenotype& genotype : genotypes) {
        const auto& [first, second, count] = genotype;
        total_copies_ += 2 * count;
        if (first[0] != first[1] || second[0] != second[1]) heterozygotes += count;
        if (is_double_heterozygote(genotype)) continue;
        for (const int side : {0, 1}) {
            const int haplotype = number(first[side], second[side]);
            known_[haplotype] += count;
        }
    }
    settled_ =
        genotypes.empty() ? 0.0 : heterozygotes * std::numbers::ln2 - total_copies_ * std::log(total_copies_);
    for (std::size_t h = copies_.size(); h < known_.size(); ++h) settled_ += known_[h] * std::log(known_[h]);
}

double TwoLocusEm::climb(double enough) {
    // Only the ratios of the starting values matter.
    for (double& copies : copies_) copies = 1.0 + 1000.0 * ran3();
    iterate();
    for (int iteration = 2; iteration <= options_.max_iterations; ++iteration) {
        if (iterate() < options_.epsilon * total_copies_) break;
        if (iteration % iterations_between_looks == 0 && log_likelihood() >= enough) break;
    }
    return log_likelihood();
}

/// One expectation and maximisation; returns the sum of the changes.
double TwoLocusEm::iterate() {
    const double* const copies = copies_.data();
    double* const next = next_copies_.data();
    std::copy_n(known_.begin(), copies_.size(), next);
    for (const auto [h, count] : ambiguities_) {
        const double coupling = copies[h[0]] * copies[h[1]];
        const double repulsion = copies[h[2]] * copies[h[3]];
        const double scale = count / (coupling + repulsion);
        next[h[0]] += coupling * scale;
        next[h[1]] += coupling * scale;
        next[h[2]] += repulsion * scale;
        next[h[3]] += repulsion * scale;
    }
    double change = 0.0;
    for (std::size_t h = 0; h < copies_.size(); ++h) change += std::abs(next[h] - copies[h]);
    copies_.swap(next_copies_);
    return change;
}

double TwoLocusEm::log_likelihood() const {
    double sum = settled_;
    for (std::size_t h = 0; h < copies_.size(); ++h) {
        if (known_[h] > trace_of_a_copy) sum += known_[h] * std::log(copies_[h]);
    }
    for (const auto& [h, count] : ambiguities_) {
        sum += count * std::log(copies_[h[0]] * copies_[h[1]] + copies_[h[2]] * copies_[h[3]]);
    }
    return sum;
}

}  // namespace korv
