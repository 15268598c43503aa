#include "stats/tajima.hpp"

#include <algorithm>
#include <cmath>

#include "core/special_functions.hpp"
#include "stats/theta.hpp"

namespace korv {
namespace {

constexpr int min_gene_copies = 4;

}  // namespace

TajimaStatistic::TajimaStatistic(int n) : n_(n) {
    if (n < min_gene_copies) return;
    const auto [a1, a2] = HarmonicSums(n);
    const auto [b1, b2] = PairwiseVariance(n);
    a1_ = a1;
    e1_ = (b1 - 1.0 / a1) / a1;
    e2_ = (b2 - (n + 2.0) / (a1 * n) + a2 / (a1 * a1)) / (a1 * a1 + a2);
}

std::optional<double> TajimaStatistic::tajima_D(double pi, double sites) const {
    const double variance = e2_ * sites * (sites - 1.0) + e1_ * sites;
    if (sites <= 0.0 || !(variance > 0.0)) return std::nullopt;
    const double difference = pi - sites / a1_;
    // Rounding noise would print as "-0.00000".
    return std::abs(difference) < 1e-15 ? 0.0 : difference / std::sqrt(variance);
}

std::optional<double> TajimaStatistic::beta_p_value(double d) const {
    if (n_ < min_gene_copies) return std::nullopt;
    // D is least when all sites are singletons, and greatest when each splits the sample in halves.
    const double n = n_;
    const double greatest_pi = n_ % 2 == 0 ? n / (2.0 * (n - 1.0)) : (n + 1.0) / (2.0 * n);
    const double least = (2.0 / n - 1.0 / a1_) / std::sqrt(e2_);
    const double greatest = (greatest_pi - 1.0 / a1_) / std::sqrt(e2_);
    const double range = greatest - least;
    const double a = (1.0 + least * greatest) * least / range;
    const double b = -(1.0 + least * greatest) * greatest / range;
    if (!(a > 0.0 && b > 0.0)) return std::nullopt;
    return incomplete_beta(a, b, std::clamp((d - least) / range, 0.0, 1.0));
}

}  // namespace korv
