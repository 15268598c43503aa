#pragma once

#include "stats/pop_genetics.hpp"

namespace korv {

/// Finds the polymorphic loci of genotypes that have not been converted to haplotype entries.
void compare_phenotypes(PopGenetics& sample);

/// Finds the share of missing data at each locus, the loci that are usable under the sample's
/// `allowed_missing`, and the polymorphic ones. An empty haplotype list is reported and changes nothing.
bool compare_haplotypes(PopGenetics& sample);

}  // namespace korv
