#include "demography/mismatch.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "core/errors.hpp"
#include "core/special_functions.hpp"
#include "demography/expansion_model.hpp"

namespace korv {
namespace {

constexpr double least_expected_count = 1e-5;
constexpr double least_chi_square_class = 5.0;

/// Empty when a distance falls in no class.
std::vector<std::int64_t> count_pairs(const TPHaploList& haplotypes, const TriMat& distances) {
    std::vector<std::int64_t> counts;
    for (int i = 0; i < std::ssize(haplotypes); ++i) {
        const std::int64_t copies = haplotypes[i].count;
        for (int j = 0; j <= i; ++j) {
            const double distance = distances(i, j);
            if (!(distance >= 0.0 && distance <= largest_mismatch_distance)) return {};
            const auto differences = static_cast<std::size_t>(distance);
            if (differences >= counts.size()) counts.resize(differences + 1);
            counts[differences] += j < i ? copies * haplotypes[j].count : copies * (copies - 1) / 2;
        }
    }
    return counts;
}

void estimate_by_moments(MismatchDistribution& mismatch) {
    long double pairs = 0.0;
    long double sum = 0.0;
    long double sum_of_squares = 0.0;
    for (int k = 0; k <= mismatch.max_pairwise_diff; ++k) {
        const long double count = mismatch.counts[k];
        pairs += count;
        sum += count * k;
        sum_of_squares += count * k * k;
    }
    if (pairs > 0.0) mismatch.mean = static_cast<double>(sum / pairs);
    if (pairs > 1.0) {
        mismatch.variance =
            std::max(0.0, static_cast<double>((sum_of_squares - sum * sum / pairs) / (pairs - 1)));
    }
    mismatch.theta0 = std::sqrt(std::max(mismatch.variance - mismatch.mean, 0.0));
    mismatch.tau = std::max(mismatch.mean - mismatch.theta0, 0.0);
}

/// An expansion to infinite size: a Poisson number of differences since, and a geometric one from before.
void expect_counts(MismatchDistribution& mismatch) {
    if (mismatch.tau > 0.0 && mismatch.theta0 <= 0.0) return;
    const auto pairs =
        static_cast<double>(std::accumulate(mismatch.counts.begin(), mismatch.counts.end(), std::int64_t{0}));
    const double ratio = mismatch.theta0 / (mismatch.theta0 + 1.0);
    fill_poisson_terms(mismatch.tau, mismatch.expected);
    double convolution = 0.0;
    for (int k = 0; k < std::ssize(mismatch.expected); ++k) {
        convolution = ratio * convolution + mismatch.expected[k];
        mismatch.expected[k] = pairs * convolution / (mismatch.theta0 + 1.0);
        if (mismatch.tau > 0.0 && mismatch.expected[k] > least_expected_count)
            mismatch.last_expected_class = k;
    }
}

/// Small classes are pooled from left to right, across any large class between them. A last pool that stays
/// small is dropped, as are the pairs observed above the last expected class.
void test_expected_counts(MismatchDistribution& mismatch) {
    int classes = 0;
    const auto add_class = [&](double expected, double observed) {
        mismatch.chi2 += (expected - observed) * (expected - observed) / expected;
        ++classes;
    };
    double pool_expected = 0.0;
    double pool_observed = 0.0;
    for (int k = 0; k <= mismatch.last_expected_class; ++k) {
        const auto observed = static_cast<double>(mismatch.counts[k]);
        if (mismatch.expected[k] >= least_chi_square_class) {
            add_class(mismatch.expected[k], observed);
            continue;
        }
        pool_expected += mismatch.expected[k];
        pool_observed += observed;
        if (pool_expected >= least_chi_square_class) {
            add_class(std::exchange(pool_expected, 0.0), std::exchange(pool_observed, 0.0));
        }
    }
    mismatch.df = classes - 2;
    mismatch.p_value = mismatch.df >= 1 ? Prob_of_chi_sq(mismatch.df, mismatch.chi2) : -1.0;
}

}  // namespace

double raggedness(std::span<const std::int64_t> counts) {
    double pairs = 0.0;
    double sum = 0.0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const auto step = static_cast<double>((k + 1 < counts.size() ? counts[k + 1] : 0) - counts[k]);
        sum += step * step;
        pairs += static_cast<double>(counts[k]);
    }
    return pairs > 0.0 ? sum / (pairs * pairs) : 0.0;
}

MismatchDistribution describe_mismatch(std::vector<std::int64_t> counts) {
    MismatchDistribution mismatch;
    mismatch.max_pairwise_diff = static_cast<int>(counts.size()) - 1;
    mismatch.counts = std::move(counts);
    mismatch.counts.resize(2 * mismatch.max_pairwise_diff + 1);
    mismatch.expected.resize(mismatch.counts.size());
    if (mismatch.max_pairwise_diff == 0) return mismatch;

    mismatch.raggedness = raggedness(mismatch.observed());
    estimate_by_moments(mismatch);
    expect_counts(mismatch);
    if (mismatch.last_expected_class > 0) test_expected_counts(mismatch);
    return mismatch;
}

std::optional<MismatchDistribution> compute_mm_distr(const TPHaploList& haplotypes, const TriMat& distances) {
    const auto fail = [](std::string_view reporter, Message message) {
        global_errors.report(Severity::error, reporter, message);
        return std::nullopt;
    };
    if (haplotypes.empty()) return fail("PopGenetics::compute_mm_distr()", Message::empty_haplotype_list);
    if (haplotypes.front().haplodef->definition.empty() || distances.dim() != std::ssize(haplotypes)) {
        return fail("PopGenetics::compute_mm_distr(ofstream ofs)", Message::no_distance_matrix);
    }
    std::vector<std::int64_t> counts = count_pairs(haplotypes, distances);
    if (counts.empty()) return fail("PopGenetics::compute_mm_distr()", Message::no_mismatch_vector);
    return describe_mismatch(std::move(counts));
}

}  // namespace korv
