#include "stats/homozygosity.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/batch_plan.hpp"
#include "core/progress.hpp"
#include "stats/ewens.hpp"

namespace korv {
namespace {

constexpr int replicates_per_work_unit = 100;

/// What the two tests compare. Homozygosity is kept as a whole number, so that ties are exact.
struct Configuration {
    std::int64_t sum_of_squares = 0;
    double log_product = 0.0;
};

Configuration describe(std::span<const int> sizes, std::span<const double> logs) {
    Configuration configuration;
    for (const std::int64_t size : sizes) {
        configuration.sum_of_squares += size * size;
        configuration.log_product += logs[size];
    }
    return configuration;
}

/// The moments of the size of one allele class over the replicates.
using AHaplFreq = RunningMoments;

}  // namespace

std::optional<HomozygosityTest> test_homozygosity(std::span<const int> counts, double sample_size,
                                                  int replicates) {
    if (replicates <= 0) return std::nullopt;
    const int n = static_cast<int>(sample_size);
    std::vector<double> logs(std::max(n, std::ranges::max(counts)) + 1, 0.0);
    for (std::size_t size = 1; size < logs.size(); ++size) logs[size] = std::log(static_cast<double>(size));
    const Configuration observed = describe(counts, logs);

    const EwensSampler sampler(n, static_cast<int>(counts.size()));
    std::vector<AHaplFreq> classes(counts.size());
    std::vector<int> sizes;
    HomozygosityTest test;
    for (int replicate = 0; replicate < replicates; ++replicate) {
        sampler.simulate_ewens_sample(sizes);
        for (std::size_t rank = 0; rank < sizes.size(); ++rank) classes[rank].add(sizes[rank]);
        const Configuration simulated = describe(sizes, logs);
        test.exp_f += static_cast<double>(simulated.sum_of_squares);
        test.ew_p += simulated.sum_of_squares <= observed.sum_of_squares;
        test.slatkin_p += simulated.log_product >= observed.log_product - tie_tolerance;
        if (replicate % replicates_per_work_unit == 0) progress.advance(1);
    }
    test.exp_f /= sample_size * sample_size * replicates;
    test.ew_p /= replicates;
    test.slatkin_p /= replicates;
    for (const AHaplFreq& moments : classes) test.class_sizes.push_back(moments.compute_stats(replicates));
    return test;
}

}  // namespace korv
