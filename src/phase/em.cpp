#include "phase/em.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "core/progress.hpp"
#include "core/random.hpp"

namespace korv {
namespace {

constexpr double same_maximum = 1e-6;

/// Most genotypes fade away for good. Dropping them as they underflow saves their time, and the far greater
/// time that many processors take over subnormal numbers.
constexpr double vanished = 1e-290;
constexpr int iterations_between_sweeps = 8;

/// Climbs from a random starting point to a maximum of the likelihood.
class Climber {
public:
    Climber(const GenotypeLists& lists, const EmOptions& options)
        : lists_(lists),
          options_(options),
          individuals_(std::accumulate(lists.counts.begin(), lists.counts.end(), 0.0)),
          certain_copies_(lists.haplotypes.size()),
          frequencies_(lists.haplotypes.size()),
          previous_(lists.haplotypes.size()) {
        std::size_t longest = 0;
        for (int phenotype = 0; phenotype < lists.num_phenotypes(); ++phenotype) {
            const auto genotypes = lists.genotypes_of(phenotype);
            longest = std::max(longest, genotypes.size());
            if (genotypes.size() != 1) continue;
            const double count = lists.counts[phenotype];
            certain_copies_[genotypes[0].first] += count;
            certain_copies_[genotypes[0].second] += count;
            // With recessive alleles a lack of heterozygotes is put down to them, not to inbreeding.
            if (genotypes[0].homozygous() && !lists.recessive)
                homozygotes_.push_back({genotypes[0].first, count});
        }
        weights_.resize(longest);
    }

    /// Runs one start and returns its log-likelihood.
    double climb() {
        start();
        for (int iteration = 1;; ++iteration) {
            if (iterate() < options_.epsilon || iteration >= options_.max_iterations) break;
            if (iteration % iterations_between_sweeps == 0) drop_vanished_genotypes();
        }
        return log_likelihood(previous_);
    }

    const std::vector<double>& frequencies() const { return frequencies_; }
    double inbreeding() const { return inbreeding_; }

private:
    struct Homozygotes {
        int haplotype;
        double count;
    };
    struct Ambiguous {
        double count;
        int num_genotypes;
    };

    void start() {
        for (std::size_t haplotype = 0; haplotype < frequencies_.size(); ++haplotype) {
            frequencies_[haplotype] = lists_.conjectured[haplotype] ? 1.0 : 1.0 + 1000.0 * ran3();
        }
        const double total = std::accumulate(frequencies_.begin(), frequencies_.end(), 0.0);
        for (double& frequency : frequencies_) frequency /= total;
        // A single haplotype says nothing about F, which would stay wherever it started.
        inbreeding_ = options_.inbreeding       ? *options_.inbreeding
                      : frequencies_.size() > 1 ? ran3() / 3.0
                                                : 0.0;

        ambiguous_.clear();
        genotypes_.clear();
        for (int phenotype = 0; phenotype < lists_.num_phenotypes(); ++phenotype) {
            const auto genotypes = lists_.genotypes_of(phenotype);
            if (genotypes.size() < 2) continue;
            ambiguous_.push_back({lists_.counts[phenotype], static_cast<int>(genotypes.size())});
            genotypes_.insert(genotypes_.end(), genotypes.begin(), genotypes.end());
        }
    }

    /// One E-step and M-step. Returns the size of the change.
    double iterate() {
        frequencies_.swap(previous_);
        std::ranges::copy(certain_copies_, frequencies_.begin());
        const double autozygous = inbreeding_ > 0.0 ? discount_autozygotes() : 0.0;
        double change = 0.0;
        if (!options_.inbreeding && individuals_ > 0.0) {
            // F counts too: with even allele frequencies it is still moving long after they have settled.
            const double estimate = autozygous / individuals_;
            change = std::abs(estimate - std::exchange(inbreeding_, estimate));
        }
        share_out_ambiguous();

        const double scale = 1.0 / (2.0 * individuals_ - autozygous);
        for (std::size_t haplotype = 0; haplotype < frequencies_.size(); ++haplotype) {
            frequencies_[haplotype] *= scale;
            change += std::abs(frequencies_[haplotype] - previous_[haplotype]);
        }
        return change;
    }

    /// Two copies that are identical by descent count as one. Returns how many individuals have such copies.
    double discount_autozygotes() {
        const double F = inbreeding_;
        double total = 0.0;
        for (const auto [haplotype, count] : homozygotes_) {
            const double autozygous = count * F / ((1.0 - F) * previous_[haplotype] + F);
            frequencies_[haplotype] -= autozygous;
            total += autozygous;
        }
        return total;
    }

    /// Divides the individuals of each ambiguous phenotype among its genotypes by their probabilities.
    void share_out_ambiguous() {
        const double* const frequency = previous_.data();
        double* const copies = frequencies_.data();
        double* const weights = weights_.data();
        const TGenotype* genotypes = genotypes_.data();
        for (const auto [count, size] : ambiguous_) {
            // The weights leave out the factor 2 (1 - F) that all heterozygotes share.
            double total = weights[0] = genotypes[0].homozygous()
                                            ? homozygote_weight(genotypes[0])
                                            : frequency[genotypes[0].first] * frequency[genotypes[0].second];
            for (int i = 1; i < size; ++i) {
                total += weights[i] = frequency[genotypes[i].first] * frequency[genotypes[i].second];
            }
            const double scale = total > vanished ? count / total : 0.0;
            for (int i = 0; i < size; ++i) {
                const double individuals = scale * weights[i];
                copies[genotypes[i].first] += individuals;
                copies[genotypes[i].second] += individuals;
            }
            genotypes += size;
        }
    }

    double homozygote_weight(TGenotype genotype) const {
        return genotype_probability(genotype, previous_, inbreeding_) / (2.0 * (1.0 - inbreeding_));
    }

    void drop_vanished_genotypes() {
        auto next = genotypes_.begin();
        auto kept = genotypes_.begin();
        for (Ambiguous& phenotype : ambiguous_) {
            const auto first_kept = kept;
            for (const auto end = next + phenotype.num_genotypes; next != end; ++next) {
                *kept = *next;
                kept += frequencies_[next->first] * frequencies_[next->second] > vanished;
            }
            if (kept == first_kept) ++kept;
            phenotype.num_genotypes = static_cast<int>(kept - first_kept);
        }
    }

    double log_likelihood(std::span<const double> frequencies) const {
        double sum = 0.0;
        for (int phenotype = 0; phenotype < lists_.num_phenotypes(); ++phenotype) {
            double probability = 0.0;
            for (const TGenotype genotype : lists_.genotypes_of(phenotype)) {
                probability += genotype_probability(genotype, frequencies, inbreeding_);
            }
            if (!(probability > 0.0)) return floor_log_likelihood;
            sum += lists_.counts[phenotype] * std::log(probability);
        }
        return sum;
    }

    const GenotypeLists& lists_;
    const EmOptions& options_;
    double individuals_;
    /// For each haplotype, its copies in individuals whose phenotype allows only one genotype.
    std::vector<double> certain_copies_;
    std::vector<Homozygotes> homozygotes_;

    /// The other phenotypes, and end to end their genotypes that are still in the running.
    std::vector<Ambiguous> ambiguous_;
    std::vector<TGenotype> genotypes_;
    std::vector<double> weights_;

    std::vector<double> frequencies_;
    std::vector<double> previous_;
    double inbreeding_ = 0.0;
};

}  // namespace

EmEstimate maximise_likelihood(GenotypeLists lists, const EmOptions& options) {
    EmEstimate best;
    best.lists = std::move(lists);
    Climber climber(best.lists, options);
    std::vector<double> maxima;
    for (int start = 0; start < std::max(options.starts, 1); ++start) {
        const double log_likelihood = climber.climb();
        if (start == 0 || log_likelihood > best.log_likelihood) {
            best.frequencies = climber.frequencies();
            best.log_likelihood = log_likelihood;
            best.inbreeding = climber.inbreeding();
        }
        const auto reached = [&](double maximum) {
            return std::abs(maximum - log_likelihood) < same_maximum;
        };
        if (std::ranges::none_of(maxima, reached)) maxima.push_back(log_likelihood);
        progress.advance(work_per_em_start);
    }
    best.distinct_maxima = static_cast<int>(maxima.size());
    return best;
}

std::optional<EmEstimate> calc_ML_hapl_freq_hill95_LD(const TPhenDB& phenotypes, std::span<const int> loci,
                                                      const EmOptions& options) {
    auto lists = build_genotypes(phenotypes, loci, options.recessive);
    if (!lists) return std::nullopt;
    return maximise_likelihood(std::move(*lists), options);
}

}  // namespace korv
