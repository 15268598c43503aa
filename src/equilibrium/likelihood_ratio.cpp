#include "equilibrium/likelihood_ratio.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>

#include "core/random.hpp"
#include "equilibrium/two_locus_em.hpp"
#include "equilibrium/type_numbers.hpp"
#include "phase/phenotype_db.hpp"

namespace korv {
namespace {

/// Equal statistics differ by the error of the EM, which is far above that of rounding.
constexpr double em_tie_tolerance = 1e-4;

/// The share of replicates for which `is_extreme` holds.
template <class IsExtreme>
ChainEstimate count_extremes(int replicates, double work_per_replicate, IsExtreme is_extreme) {
    if (replicates < 1) return untestable;
    const BatchPlan plan = square_root_batches(replicates);
    std::vector<std::int64_t> hits(plan.batches);
    for (std::int64_t& batch : hits) {
        for (std::int64_t i = 0; i < plan.batch_size; ++i) batch += is_extreme();
        progress.advance(work_per_replicate * static_cast<double>(plan.batch_size));
    }
    return mean_of_batches(hits, plan.batch_size);
}

struct PairGenotypes {
    TypeNumbers first;
    TypeNumbers second;
    std::vector<TwoLocusGenotype> genotypes;

    std::int64_t two_locus_df() const {
        return genotypes.empty() ? 0 : (first.size() - std::int64_t{1}) * (second.size() - 1);
    }
};

PairGenotypes restrict_to(const TPhenDB& phenotypes, locus_pair pair) {
    PairGenotypes data;
    for (const TPhenotype& phenotype : phenotypes) {
        if (phenotype.count == 0.0) continue;
        const auto numbers = [&](TypeNumbers& types, int locus) {
            return std::array{types.number(phenotype.gametes[0].alleles[locus]),
                              types.number(phenotype.gametes[1].alleles[locus])};
        };
        data.genotypes.push_back(
            {numbers(data.first, pair.first), numbers(data.second, pair.second), phenotype.count});
    }
    return data;
}

using LocusOf = std::array<int, 2> TwoLocusGenotype::*;

double heterozygotes(std::span<const TwoLocusGenotype> genotypes, LocusOf locus) {
    double total = 0.0;
    for (const TwoLocusGenotype& genotype : genotypes) {
        total += genotype.count * ((genotype.*locus)[0] != (genotype.*locus)[1]);
    }
    return total;
}

double locus_log_likelihood(std::span<const TwoLocusGenotype> genotypes, LocusOf locus, int alleles) {
    std::vector<double> copies(alleles);
    for (const TwoLocusGenotype& genotype : genotypes) {
        for (const int allele : genotype.*locus) copies[allele] += genotype.count;
    }
    const double total = std::accumulate(copies.begin(), copies.end(), 0.0);
    double sum = heterozygotes(genotypes, locus) * std::numbers::ln2;
    for (const double count : copies) sum += count > 0.0 ? count * std::log(count / total) : 0.0;
    return sum;
}

double link_equil_log_likelihood(std::span<const TwoLocusGenotype> genotypes, const PairGenotypes& alleles) {
    return locus_log_likelihood(genotypes, &TwoLocusGenotype::first, alleles.first.size()) +
           locus_log_likelihood(genotypes, &TwoLocusGenotype::second, alleles.second.size());
}

void permute_alleles(std::span<TwoLocusGenotype> individuals) {
    const auto copy = [&](int position) -> int& { return individuals[position / 2].first[position % 2]; };
    for (int left = 2 * static_cast<int>(individuals.size()); left > 1; --left) {
        std::swap(copy(rand_int(left)), copy(left - 1));
    }
}

/// The recessive EM on each of two loci, and on both.
struct RecessiveFit {
    EmEstimate first;
    EmEstimate second;
    LikelihoodRatioTest test;
};

RecessiveFit fit_recessive(const TPhenDB& phenotypes, locus_pair pair, const EmOptions& options) {
    // Two loci never have too many haplotypes to enumerate.
    const auto estimate = [&](std::initializer_list<int> loci) {
        return calc_ML_hapl_freq_hill95_LD(phenotypes, loci, options).value();
    };
    RecessiveFit fit{estimate({pair.first}), estimate({pair.second}), {}};
    fit.test.lnL_LD = estimate({pair.first, pair.second}).log_likelihood;
    fit.test.lnL_LE = fit.first.log_likelihood + fit.second.log_likelihood;
    return fit;
}

/// What an individual drawn at one locus shows, in ascending order: any other allele masks the recessive one.
std::pair<AlleleCode, AlleleCode> draw_phenotype(const EmEstimate& locus) {
    const auto draw = [&] {
        std::size_t entry = 0;
        for (double u = ran3(); entry + 1 < locus.frequencies.size() && u >= locus.frequencies[entry];
             ++entry) {
            u -= locus.frequencies[entry];
        }
        return locus.lists.haplotypes[entry][0];
    };
    const auto [low, high] = std::minmax({draw(), draw()});
    return {low == recessive_allele ? high : low, high};
}

/// Individuals at loci 0 and 1, in linkage equilibrium.
TPhenDB resample(std::int64_t individuals, const RecessiveFit& fit) {
    std::map<std::array<AlleleCode, 4>, double> counts;
    for (; individuals > 0; --individuals) {
        const auto [a, c] = draw_phenotype(fit.first);
        const auto [b, d] = draw_phenotype(fit.second);
        ++counts[{a, b, c, d}];
    }
    TPhenDB phenotypes;
    for (const auto& [alleles, count] : counts) {
        TPhenotype& phenotype = phenotypes.emplace_back();
        phenotype.count = count;
        phenotype.gametes[0].alleles = {alleles[0], alleles[1]};
        phenotype.gametes[1].alleles = {alleles[2], alleles[3]};
    }
    return phenotypes;
}

}  // namespace

LikelihoodRatioTest calc_link_dis_prob(const TPhenDB& phenotypes, locus_pair pair, int permutations,
                                       const EmOptions& options) {
    const PairGenotypes observed = restrict_to(phenotypes, pair);
    TwoLocusEm em(observed.first.size(), observed.second.size(), options);
    LikelihoodRatioTest test{em.maximise(observed.genotypes),
                             link_equil_log_likelihood(observed.genotypes, observed),
                             observed.two_locus_df()};

    // A shuffle keeps the allele counts, so under equilibrium only its heterozygotes change the likelihood.
    std::vector<TwoLocusGenotype> individuals = explode_base(observed.genotypes);
    const auto heterozygote_term = [&] {
        return heterozygotes(individuals, &TwoLocusGenotype::first) * std::numbers::ln2;
    };
    const double constant_term = link_equil_log_likelihood(individuals, observed) - heterozygote_term();
    test.exact = count_extremes(permutations, work_per_em_start * options.starts, [&] {
        permute_alleles(individuals);
        const double extreme =
            constant_term + heterozygote_term() + (test.statistic() - em_tie_tolerance) / 2;
        return em.maximise(individuals, extreme) >= extreme;
    });
    return test;
}

LikelihoodRatioTest calc_link_dis_recess(const TPhenDB& phenotypes, locus_pair pair, int replicates,
                                         const EmOptions& options) {
    const std::int64_t individuals = num_individuals(phenotypes);
    if (individuals == 0) return {};
    const RecessiveFit observed = fit_recessive(phenotypes, pair, options);
    LikelihoodRatioTest test = observed.test;
    test.df = restrict_to(phenotypes, pair).two_locus_df();
    // The general EM reports its own progress.
    test.exact = count_extremes(replicates, 0.0, [&] {
        const LikelihoodRatioTest drawn =
            fit_recessive(resample(individuals, observed), {0, 1}, options).test;
        const bool impossible = std::min(drawn.lnL_LD, drawn.lnL_LE) <= floor_log_likelihood;
        return impossible || drawn.statistic() > test.statistic() - em_tie_tolerance;
    });
    return test;
}

}  // namespace korv
