#pragma once

#include <cstdint>
#include <vector>

#include "phase/em.hpp"

namespace korv {

/// The standard deviation of each estimated frequency, by a parametric bootstrap: every replicate is a sample
/// of `individuals` made of random pairs of the estimated haplotypes, without inbreeding and with recessive
/// alleles in plain view, and is estimated with `options`. Fewer than two replicates give 0.
std::vector<double> bootstrap_ML_hapl_freq(const EmEstimate& estimate, std::int64_t individuals,
                                           int replicates, const EmOptions& options);

}  // namespace korv
