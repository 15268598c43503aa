#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/estimate.hpp"

namespace korv {

/// Both P-values are lower tails, ties included: they are small for samples that are too even.
struct HomozygosityTest {
    double exp_f = 0.0;      ///< mean homozygosity of the simulated samples
    double ew_p = 0.0;       ///< share of them that are at most as homozygous as the sample
    double slatkin_p = 0.0;  ///< share of them whose product of class sizes is at least the sample's
    std::vector<Estimate> class_sizes;  ///< copies of their largest class, of the second largest, ...
};

/// The homozygosity test (Genetics 88:405, 1978) and the exact test (Genet. Res. 64:71, 1994), against
/// neutral samples with as many gene copies and alleles.
///
/// `counts` are the sizes of the allele classes, all positive and no more than `sample_size` in number.
/// There is no result without replicates. Every hundred of them advance the progress line by one step.
std::optional<HomozygosityTest> test_homozygosity(std::span<const int> counts, double sample_size,
                                                  int replicates);

}  // namespace korv
