#include "compare/pair_statistics.hpp"

#include <algorithm>
#include <cmath>

namespace korv {
namespace {

/// Stands for the reciprocal of a denominator that is not positive.
constexpr double large_factor = 100000;

/// A difference that only rounding keeps from 0 must not become a migration rate of 1e16.
double without_noise(double difference, double scale) {
    return std::abs(difference) < 1e-12 * scale ? 0.0 : difference;
}

}  // namespace

double PairStatistics::scale() const {
    const double largest = std::max({std::abs(pi_x), std::abs(pi_y), std::abs(pi_xy)});
    return largest > 0 ? largest : 1.0;
}

PairStatistics pair_statistics(SampleSums first, SampleSums second, double between) {
    PairStatistics pair;
    pair.pi_x = first.mean_difference();
    pair.pi_y = second.mean_difference();
    pair.pi_xy = between / (first.size * second.size);
    pair.corrected_pi_xy = without_noise(pair.pi_xy - (pair.pi_x + pair.pi_y) / 2, pair.scale());

    const double size = first.size + second.size;
    const double ssd_within = first.within / first.size + second.within / second.size;
    const double ssd_among = (first.within + second.within + between) / size - ssd_within;
    const double sigma2_w = size > 2 ? ssd_within / (size - 2) : ssd_within * large_factor;
    const double effective_size = 2 * first.size * second.size / size;
    pair.sigma2_a = without_noise((ssd_among - sigma2_w) / effective_size, pair.scale());
    const double total = pair.sigma2_a + sigma2_w;
    pair.fst = total > 0 ? pair.sigma2_a / total : pair.sigma2_a * large_factor;
    return pair;
}

}  // namespace korv
