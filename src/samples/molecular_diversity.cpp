#include "samples/molecular_diversity.hpp"

#include <cmath>

#include "stats/theta.hpp"

namespace korv {

MolecularDiversity compute_molecular_diversity(double pair_sum, double n, int usable_loci) {
    if (n <= 1.0 || usable_loci == 0) return {};
    const double pi = pair_sum / (n * (n - 1) / 2);
    const double variance = (3 * n * (n + 1) * pi + 2 * (n * n + n + 3) * pi * pi) / (11 * n * n - 7 * n + 6);
    return {{pi, std::sqrt(variance)}, {pi / usable_loci, theta_pi_sd(n, pi).sd / usable_loci}};
}

}  // namespace korv
