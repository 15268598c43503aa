#pragma once

#include <string_view>
#include <vector>

#include "project/population.hpp"

namespace korv {

/// The size of a microsatellite allele: the number that its name starts with (or 0), plus 0.5, cut to an
/// `int`.
int allele_size(std::string_view name);

/// The sample's mean allele size at each locus, missing data left out; 0 where all are missing.
std::vector<double> convert_alleles_to_numbers(const Population& sample);

}  // namespace korv
