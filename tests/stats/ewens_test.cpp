#include "stats/ewens.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

#include "core/random.hpp"
#include "stats/fu.hpp"
#include "stats/homozygosity.hpp"
#include "stats/theta.hpp"

namespace korv {
namespace {

/// P(K = k) for all k: the i-th gene copy is a new allele with probability theta / (theta + i).
std::vector<long double> convolved(int n, long double theta) {
    std::vector<long double> p(n + 1, 0.0L);
    p[0] = 1.0L;
    for (int i = 0; i < n; ++i) {
        for (int k = i + 1; k >= 0; --k) p[k] = (p[k] * i + (k > 0 ? p[k - 1] * theta : 0.0L)) / (theta + i);
    }
    return p;
}

double below(int n, int k, double theta) {
    const auto p = convolved(n, theta);
    return static_cast<double>(std::accumulate(p.begin(), p.begin() + k, 0.0L));
}

TEST(EwensDistribution, MatchesTheConvolutionFarIntoBothTails) {
    struct Case {
        int n, k;
        double theta;
    };
    for (const auto [n, k, theta] : std::vector<Case>{{2, 2, 1.0},
                                                      {10, 5, 2.0},
                                                      {10, 10, 0.01},
                                                      {100, 60, 5.0},
                                                      {100, 2, 30.0},
                                                      {200, 193, 2500.0},
                                                      {200, 199, 19800.0},
                                                      {1600, 900, 0.5},
                                                      {1600, 3, 800.0}}) {
        SCOPED_TRACE(testing::Message() << n << ' ' << k << ' ' << theta);
        const auto p = convolved(n, theta);
        const long double lower = std::accumulate(p.begin(), p.begin() + k, 0.0L);
        const long double upper = std::accumulate(p.begin() + k, p.end(), 0.0L);
        const EwensDistribution ewens(n);
        EXPECT_NEAR(ewens.prob_k_alleles(k, theta), p[k], 1e-12);
        EXPECT_NEAR(ewens.prob_fewer_than_k_alleles(k, theta), lower, 1e-12);
        EXPECT_NEAR(ewens.prob_k_or_more_alleles(k, theta), upper, 1e-12);
        EXPECT_NEAR(ewens.log_odds_of_k_or_more(k, theta), std::log(upper / lower), 1e-8);
    }
}

TEST(FuStatistic, GivesFsOrRefuses) {
    EXPECT_NEAR(*FuStatistic(10).Fu_Fs(2.0, 5, false), -0.602192, 1e-6);
    EXPECT_NEAR(*FuStatistic(100).Fu_Fs(5.0, 60, false), -64.681, 1e-3);
    EXPECT_NEAR(*FuStatistic(100).Fu_Fs(30.0, 2, false), 67.473, 1e-3);
    EXPECT_EQ(FuStatistic(10).Fu_Fs(2.0, 1, false), infinity_marker);
    EXPECT_EQ(FuStatistic(10).Fu_Fs(0.0, 3, false), std::nullopt);
    EXPECT_EQ(FuStatistic(10).Fu_Fs(2.0, 11, false), std::nullopt);
    EXPECT_EQ(FuStatistic(5000).Fu_Fs(2.0, 3, false), std::nullopt);
    EXPECT_EQ(FuStatistic(1500).Fu_Fs(2.0, 1000, false), std::nullopt);
}

TEST(ThetaK, SolvesItsThreeEquations) {
    for (const auto& [n, k] : {std::pair{50, 10}, {3, 2}, {400, 2}, {100, 99}}) {
        const ThetaK theta = theta_k(n, k, 0.05);
        EXPECT_NEAR(expected_no_alleles(theta.value, n), k, 1e-5);
        EXPECT_NEAR(below(n, k + 1, theta.low), 0.975, 1e-6);
        EXPECT_NEAR(below(n, k, theta.high), 0.025, 1e-6);
    }
    EXPECT_NEAR(theta_k(50, 10, 0.05).value, 3.480316, 1e-6);
}

TEST(ThetaK, BoundaryCases) {
    EXPECT_EQ(theta_k(20, 1, 0.05).high, 0.0);

    const ThetaK all_differ = theta_k(10, 10, 0.05);
    EXPECT_EQ(all_differ.value, infinity_marker);
    EXPECT_EQ(all_differ.high, infinity_marker);
    EXPECT_NEAR(below(10, 10, all_differ.low), 0.975, 1e-6);

    const ThetaK large = theta_k(6000, 40, 0.05);
    EXPECT_NEAR(expected_no_alleles(large.value, 6000), 40.0, 1e-5);
    EXPECT_EQ(large.low, 0.0);
    EXPECT_EQ(large.high, 1e8);
}

/// The test's exact result, from all partitions of n into k classes, each weighted by 1 / prod(j^a_j a_j!).
HomozygosityTest enumerated(const std::vector<int>& counts) {
    const auto squares = [](const std::vector<int>& v) {
        return std::inner_product(v.begin(), v.end(), v.begin(), 0);
    };
    const auto product = [](const std::vector<int>& v) {
        return std::reduce(v.begin(), v.end(), 1, std::multiplies{});
    };
    const int n = std::reduce(counts.begin(), counts.end());
    HomozygosityTest sums;
    sums.class_sizes.resize(1);
    double total = 0.0;
    std::vector<int> sizes;
    const std::function<void(int, double, int)> extend = [&](int left, double weight, int repeats) {
        if (sizes.size() == counts.size()) {
            if (left > 0) return;
            total += weight;
            sums.exp_f += weight * squares(sizes) / (n * n);
            sums.ew_p += weight * (squares(sizes) <= squares(counts));
            sums.slatkin_p += weight * (product(sizes) >= product(counts));
            sums.class_sizes[0].value += weight * sizes[0];
            sums.class_sizes[0].sd += weight * sizes[0] * sizes[0];
            return;
        }
        for (int size = 1; size <= std::min(left, sizes.empty() ? n : sizes.back()); ++size) {
            const int run = !sizes.empty() && sizes.back() == size ? repeats + 1 : 1;
            sizes.push_back(size);
            extend(left - size, weight / (size * run), run);
            sizes.pop_back();
        }
    };
    extend(n, 1.0, 0);
    const double largest = sums.class_sizes[0].value / total;
    return {sums.exp_f / total,
            sums.ew_p / total,
            sums.slatkin_p / total,
            {{largest, std::sqrt(sums.class_sizes[0].sd / total - largest * largest)}}};
}

TEST(HomozygosityTest, AgreesWithTheEnumerationOfAllPartitions) {
    initialize_ran3(-7);
    // The first sample ties with other partitions in F, which rounded doubles would miss.
    for (const auto& counts :
         std::vector<std::vector<int>>{{4, 4, 3, 1}, {9, 2, 2, 2, 2, 2, 1}, {7, 3}, {2, 1, 1}}) {
        const HomozygosityTest exact = enumerated(counts);
        const auto test = test_homozygosity(counts, std::reduce(counts.begin(), counts.end()), 100000);
        ASSERT_TRUE(test);
        EXPECT_NEAR(test->exp_f, exact.exp_f, 0.002);
        EXPECT_NEAR(test->ew_p, exact.ew_p, 0.006);
        EXPECT_NEAR(test->slatkin_p, exact.slatkin_p, 0.006);
        EXPECT_NEAR(test->class_sizes[0].value, exact.class_sizes[0].value, 0.03);
        EXPECT_NEAR(test->class_sizes[0].sd, exact.class_sizes[0].sd, 0.03);
    }
}

TEST(EwensSampler, FillsLargeSamplesWithTheRightNumberOfSingletons) {
    // E(singletons) = n s(n - 1, k - 1) / s(n, k), which P(K = k) at theta 1000 gives without overflow.
    constexpr int n = 1600, k = 900, replicates = 200;
    constexpr double theta = 1000.0;
    const double expected = n * theta / (theta + n - 1) *
                            EwensDistribution(n - 1).prob_k_alleles(k - 1, theta) /
                            EwensDistribution(n).prob_k_alleles(k, theta);
    initialize_ran3(-3);
    const EwensSampler sampler(n, k);
    std::vector<int> sizes;
    double singletons = 0.0;
    for (int i = 0; i < replicates; ++i) {
        sampler.simulate_ewens_sample(sizes);
        ASSERT_EQ(std::reduce(sizes.begin(), sizes.end()), n);
        singletons += static_cast<double>(std::ranges::count(sizes, 1));
    }
    EXPECT_NEAR(singletons / replicates, expected, 3.0);
}

}  // namespace
}  // namespace korv
