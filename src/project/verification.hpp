#pragma once

#include "project/haplotypes.hpp"
#include "project/samples.hpp"

namespace korv {

/// Checks that every sample holds data and that all data have the same number of loci, and silently removes
/// the entries whose alleles are all missing. The allele codes must have been built. Reports the first fault.
bool verify_data(Samples& samples, Haplo_DB& haplotypes);

}  // namespace korv
