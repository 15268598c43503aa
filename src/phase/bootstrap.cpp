#include "phase/bootstrap.hpp"

#include <algorithm>
#include <numeric>

#include "core/estimate.hpp"
#include "core/random.hpp"

namespace korv {
namespace {

/// Haplotypes estimated at no more than this are taken as absent and get no standard deviation.
constexpr double absent_frequency = 1e-7;

/// Gives every individual of `sample` two haplotypes drawn by their cumulative frequencies.
void create_random_list(TPhenDB& sample, const TPopHaploDB& haplotypes, std::span<const double> cumulative) {
    for (TPhenotype& individual : sample) {
        for (Gamete& gamete : individual.gametes) {
            const auto drawn =
                std::upper_bound(cumulative.begin(), cumulative.end() - 1, ran3() * cumulative.back());
            const Haplotype haplotype = haplotypes[static_cast<int>(drawn - cumulative.begin())];
            gamete.alleles.assign(haplotype.begin(), haplotype.end());
        }
    }
}

}  // namespace

std::vector<double> bootstrap_ML_hapl_freq(const EmEstimate& estimate, std::int64_t individuals,
                                           int replicates, const EmOptions& options) {
    const TPopHaploDB& haplotypes = estimate.lists.haplotypes;
    std::vector<double> deviations(haplotypes.size());
    if (replicates < 1 || haplotypes.size() == 0) return deviations;

    std::vector<double> cumulative(haplotypes.size());
    std::partial_sum(estimate.frequencies.begin(), estimate.frequencies.end(), cumulative.begin());
    std::vector<int> loci(estimate.lists.loci.size());
    std::iota(loci.begin(), loci.end(), 0);

    TPhenDB sample(individuals);
    std::vector<RunningMoments> moments(haplotypes.size());
    int estimated = 0;
    for (int round = 0; round < replicates; ++round) {
        create_random_list(sample, haplotypes, cumulative);
        const auto replicate = calc_ML_hapl_freq_hill95_LD(sample, loci, options);
        if (!replicate) continue;
        ++estimated;
        for (int index = 0; index < haplotypes.size(); ++index) {
            if (estimate.frequencies[index] <= absent_frequency) continue;
            const auto found = replicate->lists.haplotypes.find_haplotype(haplotypes[index]);
            moments[index].add(found ? replicate->frequencies[*found] : 0.0);
        }
    }
    if (estimated < 2) return deviations;
    for (int index = 0; index < haplotypes.size(); ++index) {
        deviations[index] = moments[index].compute_stats(estimated).sd;
    }
    return deviations;
}

}  // namespace korv
