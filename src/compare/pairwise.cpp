#include "compare/pairwise.hpp"

#include <algorithm>

namespace korv {
namespace {

constexpr int attempts_per_pair = 50;

}  // namespace

TriMat PairwiseResult::fst_matrix() const {
    TriMat fst(static_cast<int>(pairs.size()));
    for (int i = 0; i < fst.dim(); ++i) {
        for (int j = 0; j < i; ++j) fst(i, j) = pairs[i][j].statistics.fst;
    }
    return fst;
}

std::optional<PairwiseResult> compare_pairs(std::span<const GeneCopies> samples,
                                            const DistanceView& distances, const PairwiseOptions& options) {
    if (samples.size() > 1 && std::ranges::count(samples, 0, &GeneCopies::size) > 0) return std::nullopt;

    PairwiseResult result;
    std::vector<std::vector<HaplotypeCount>> counts;
    std::vector<SampleSums> sums;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        counts.push_back(count_haplotypes(samples.subspan(i, 1), distances.size()));
        sums.push_back({static_cast<double>(samples[i].size()), distances.ComputeWithinSSD(counts[i])});
        result.mean_differences.push_back(sums[i].mean_difference());

        std::vector<PairResult>& row = result.pairs.emplace_back(i);
        for (std::size_t j = 0; j < i; ++j) {
            PairResult& pair = row[j];
            pair.statistics =
                pair_statistics(sums[j], sums[i], distances.ComputeBetweenSSD(counts[j], counts[i]));
            if (options.divergence) pair.divergence = estimate_divergence(pair.statistics, attempts_per_pair);
            if (options.plan.count() == 0) continue;
            pair.test = test_pair(std::array{samples[j], samples[i]}, distances, options.unit, options.plan,
                                  pair.statistics, options.divergence ? &pair.divergence : nullptr);
        }
    }
    return result;
}

double delta_mu_square(std::span<const double> first, std::span<const double> second) {
    double sum = 0.0;
    int loci = 0;
    for (std::size_t locus = 0; locus < std::min(first.size(), second.size()); ++locus) {
        if (first[locus] == 0.0 || second[locus] == 0.0) continue;
        const double difference = first[locus] - second[locus];
        sum += difference * difference;
        ++loci;
    }
    return loci > 0 ? sum / loci : 0.0;
}

}  // namespace korv
