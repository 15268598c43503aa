#include "compare/pair_permutations.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "amova/permutation_tally.hpp"
#include "core/progress.hpp"

namespace korv {
namespace {

constexpr int attempts_per_permutation = 20;

/// The statistics of random splits of two pooled samples.
///
/// The sum of the distances from each haplotype to the whole pool is the same in every split. With it, the
/// sum within the smaller sample gives the other two sums.
class RandomSplits {
public:
    RandomSplits(std::span<const GeneCopies, 2> samples, const DistanceView& distances, PermutedUnit unit)
        : distances_(distances),
          mixer_(samples, distances.size(), unit),
          sizes_{samples[0].size(), samples[1].size()},
          to_pool_(distances.size()) {
        const std::vector<HaplotypeCount> pool = count_haplotypes(samples, distances.size());
        total_ = distances.ComputeWithinSSD(pool);
        for (const auto [haplotype, count] : pool) {
            const HaplotypeCount one_copy{haplotype, 1};
            to_pool_[haplotype] =
                distances.ComputeBetweenSSD({&one_copy, 1}, pool) - distances(haplotype, haplotype);
        }
    }

    PairStatistics next() {
        mixer_.deal();
        const int smaller = sizes_[1] < sizes_[0];
        const HaplotypeCounts counts = mixer_.counts(smaller);
        std::array<double, 2> within;
        within[smaller] = distances_.ComputeWithinSSD(counts);
        double between = -2 * within[smaller];
        for (const auto [haplotype, count] : counts) between += count * to_pool_[haplotype];
        within[1 - smaller] = total_ - within[smaller] - between;
        return pair_statistics({1.0 * sizes_[0], within[0]}, {1.0 * sizes_[1], within[1]}, between);
    }

private:
    const DistanceView& distances_;
    Mixer mixer_;
    std::array<int, 2> sizes_;
    std::vector<double> to_pool_;
    double total_;
};

/// Compares the divergence estimates of random splits with the observed one.
class DivergenceTally {
public:
    DivergenceTally(const PairStatistics& pair, const Divergence& observed)
        : observed_(observed), tolerance_(tie_tolerance * pair.scale()) {
        // Restarts are random, so solving the observed split again could break the tie with it.
        solved_[{pair.pi_x, pair.pi_y}] = observed;
    }

    void add(const PairStatistics& split) {
        const auto [entry, is_new] = solved_.try_emplace({split.pi_x, split.pi_y});
        if (is_new) entry->second = estimate_divergence(split, attempts_per_permutation);
        const Divergence& estimate = entry->second;
        if (!estimate.converged) return;
        ++converged_;
        tau_ += estimate.tau >= observed_.tau - tolerance_;
        k_ += estimate.k >= observed_.k - tie_tolerance;
        theta0_ += estimate.theta0 >= observed_.theta0 - tolerance_;
    }

    void store_in(PairTest& test) const {
        if (converged_ == 0) return;
        test.tau = tau_ / converged_;
        test.k = k_ / converged_;
        test.theta0 = theta0_ / converged_;
    }

private:
    Divergence observed_;
    double tolerance_;
    /// By PiX and PiY, which in one pool fix PiXY.
    std::map<std::pair<double, double>, Divergence> solved_;
    double converged_ = 0, tau_ = 0, k_ = 0, theta0_ = 0;
};

/// Turns the tally's fraction of P permutations into one of P + 1; the batches then spread around that value.
void store_fst_test(const PermutationTally& tally, const BatchPlan& plan, PairTest& test) {
    const auto count = static_cast<double>(plan.count());
    test.fst = std::round(tally.p_value() * count) / (count + 1);
    if (plan.batches < 2) return;
    const double shift = (tally.p_value() - test.fst) / std::sqrt(plan.batches - 1);
    test.fst_deviation = std::hypot(tally.standard_deviation(), shift);
}

}  // namespace

PairTest test_pair(std::span<const GeneCopies, 2> samples, const DistanceView& distances, PermutedUnit unit,
                   const BatchPlan& plan, const PairStatistics& observed, const Divergence* divergence) {
    // The tallies have a fixed tolerance for ties, so they get values in units of the distances.
    const double scale = observed.scale();
    PermutationTally sigma2_a(observed.sigma2_a / scale, Tail::upper, plan);
    PermutationTally pi_xy(observed.pi_xy / scale, Tail::upper, plan);
    PermutationTally corrected(observed.corrected_pi_xy / scale, Tail::upper, plan);
    std::optional<DivergenceTally> divergences;
    if (divergence) divergences.emplace(observed, *divergence);

    RandomSplits splits(samples, distances, unit);
    for (std::int64_t p = 0; p < plan.count(); ++p) {
        const PairStatistics split = splits.next();
        sigma2_a.add(split.sigma2_a / scale);
        pi_xy.add(split.pi_xy / scale);
        corrected.add(split.corrected_pi_xy / scale);
        if (divergences) divergences->add(split);
        if (p % permutations_per_work_unit == 0) progress.advance(1);
    }

    PairTest test;
    store_fst_test(sigma2_a, plan, test);
    test.pi_xy = pi_xy.p_value();
    test.corrected_pi_xy = corrected.p_value();
    if (divergences) divergences->store_in(test);
    return test;
}

Divergence estimate_divergence(const PairStatistics& pair, int max_attempts) {
    const double smallest = std::min({std::abs(pair.pi_x), std::abs(pair.pi_y), std::abs(pair.pi_xy)});
    if (smallest < tie_tolerance * pair.scale()) return {};
    return TBroyden(pair.pi_x, pair.pi_y, pair.pi_xy).solve(max_attempts);
}

}  // namespace korv
