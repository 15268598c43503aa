#pragma once

#include <ostream>

#include "project/phenotypes.hpp"

namespace korv {

/// For genotypes of known phase, each gamete taken as one allele: the numbers of heterozygotes and
/// homozygotes, and the observed and expected heterozygosity.
void print_heterozygosity(const TPhenDB& phenotypes, std::ostream& out);

}  // namespace korv
