#pragma once

#include <ostream>

#include "stats/pop_genetics.hpp"

namespace korv {

/// Stores the sample's diversity by locus and writes the table of its polymorphic loci, with the observed
/// heterozygosity for genotypes and the size columns for microsatellites. FREQUENCY data have no table.
/// The haplotypes must have been compared. For the values alone, call `compute_locus_diversity`.
void print_locus_diversity(PopGenetics& sample, std::ostream& out);

}  // namespace korv
