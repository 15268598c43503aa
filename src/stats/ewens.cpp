#include "stats/ewens.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/random.hpp"

namespace korv {
namespace {

/// Turns the ratios s(m, k) / s(m, k - 1) into those of m + 1, by s(m + 1, k) = m s(m, k) + s(m, k - 1).
/// Indexes 0 and 1 are not used, and entries above m are 0. Only positive terms are added, so no digit is
/// lost.
void advance_stirling_ratios(std::vector<double>& ratios, int m) {
    const int last = std::min(m + 1, static_cast<int>(ratios.size()) - 1);
    for (int k = last; k > 2; --k) {
        ratios[k] = (m * ratios[k] + 1.0) * ratios[k - 1] / (m * ratios[k - 1] + 1.0);
    }
    if (last >= 2) ratios[2] += 1.0 / m;
}

/// The logarithm of `first` + f(0) + f(0) f(1) + ..., up to `count` factors, which must not increase.
template <typename Factor>
double log_series(double first, int count, Factor factor) {
    constexpr double rescale_above = 1e100;
    constexpr double negligible = 1e-20;
    double log_scale = 0.0;
    double sum = first;
    double term = 1.0;
    for (int i = 0; i < count && term > negligible * sum; ++i) {
        term *= factor(i);
        sum += term;
        if (sum > rescale_above) {
            log_scale += std::log(sum);
            term /= sum;
            sum = 1.0;
        }
    }
    return log_scale + std::log(sum);
}

double logistic(double log_odds) {
    return 1.0 / (1.0 + std::exp(-log_odds));
}

}  // namespace

double expected_no_alleles(double theta, int n) {
    if (theta <= 0.0) return 1.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += theta / (theta + i);
    return sum;
}

EwensDistribution::EwensDistribution(int n) : n_(n), ratios_(n + 1, 0.0) {
    for (int m = 1; m < n; ++m) advance_stirling_ratios(ratios_, m);
}

double EwensDistribution::log_lower_tail(int k, double theta) const {
    return log_series(0.0, k - 1, [&](int i) { return 1.0 / (theta * ratios_[k - i]); });
}

double EwensDistribution::log_upper_tail(int k, double theta) const {
    return log_series(1.0, n_ - k, [&](int i) { return theta * ratios_[k + 1 + i]; });
}

double EwensDistribution::log_odds_of_k_or_more(int k, double theta) const {
    return log_upper_tail(k, theta) - log_lower_tail(k, theta);
}

double EwensDistribution::prob_k_alleles(int k, double theta) const {
    return 1.0 / (std::exp(log_lower_tail(k, theta)) + std::exp(log_upper_tail(k, theta)));
}

double EwensDistribution::prob_fewer_than_k_alleles(int k, double theta) const {
    return logistic(-log_odds_of_k_or_more(k, theta));
}

double EwensDistribution::prob_k_or_more_alleles(int k, double theta) const {
    return logistic(log_odds_of_k_or_more(k, theta));
}

// Of the s(m, r) arrangements of m gene copies in r classes, s(m - 1, r - 1) end the current class with the
// next copy, and (m - 1) s(m - 1, r) carry it on.
EwensSampler::EwensSampler(int n, int k) : n_(n), k_(k), growth_(cell(k + 1, 0), 0.0) {
    std::vector<double> ratios(k + 1, 0.0);
    for (int m = 2; m <= n; ++m) {
        for (int classes = std::max(2, m - (n - k)); classes <= std::min(m, k); ++classes) {
            const double odds = (m - 1) * ratios[classes];
            growth_[cell(classes, m - classes)] = odds / (odds + 1.0);
        }
        advance_stirling_ratios(ratios, m - 1);
    }
}

std::size_t EwensSampler::cell(int classes, int spare) const {
    return static_cast<std::size_t>(classes - 2) * (n_ - k_ + 1) + spare;
}

void EwensSampler::simulate_ewens_sample(std::vector<int>& sizes) const {
    sizes.clear();
    int spare = n_ - k_;
    for (int classes = k_; classes > 1; --classes) {
        const double* growth = &growth_[cell(classes, 0)];
        const double deviate = ran3();
        int size = 1;
        for (double chance = growth[spare]; chance > deviate; chance *= growth[--spare]) ++size;
        sizes.push_back(size);
    }
    sizes.push_back(1 + spare);
    std::ranges::sort(sizes, std::greater{});
}

}  // namespace korv
