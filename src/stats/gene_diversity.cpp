#include "stats/gene_diversity.hpp"

#include <algorithm>
#include <cmath>

namespace korv {
namespace {

double gene_diversity_sd(std::span<const int> counts, double n, double squares) {
    if (n <= 1.0) return 0.0;
    double cubes = 0.0;
    for (const int count : counts) {
        const double p = count / n;
        cubes += p * p * p;
    }
    const double variance =
        2.0 / ((n - 1.0) * n) * (2.0 * (n - 2.0) * (cubes - squares * squares) + squares - squares * squares);
    return std::sqrt(std::max(variance, 0.0));
}

}  // namespace

double sum_sq_freqs(std::span<const int> counts, double n) {
    if (n <= 0.0) return 0.0;
    double sum = 0.0;
    for (const int count : counts) sum += (count / n) * (count / n);
    return sum;
}

GeneDiversity gene_diversity(std::span<const int> counts, double n) {
    GeneDiversity result;
    result.sum_sq_hapl_freqs = sum_sq_freqs(counts, n);
    result.gene_div_sd = gene_diversity_sd(counts, n, result.sum_sq_hapl_freqs);
    if (static_cast<double>(counts.size()) == n) {
        result.gene_div = 1.0;
    } else if (n > 1.0) {
        result.gene_div = std::min((1.0 - result.sum_sq_hapl_freqs) * n / (n - 1.0), 1.0);
    }
    return result;
}

double expected_heterozygosity(double sum_sq_counts, double gene_copies) {
    if (gene_copies <= 1.0) return 0.0;
    // In whole numbers, so that gene copies that all differ give exactly 1: theta divides by the rest.
    return (gene_copies * gene_copies - sum_sq_counts) / (gene_copies * (gene_copies - 1.0));
}

}  // namespace korv
