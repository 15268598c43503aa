#pragma once

#include "amova/pair_sums.hpp"
#include "project/project.hpp"
#include "report/document.hpp"

namespace korv {

/// The AMOVA of the project's whole haplotypes: the structure, the table, the tests, the population-specific
/// indices and the null distributions. The haplotypes' `id`s must be rows of `distances`.
void global_amova(const Project& project, const DistanceView& distances, Document& document);

}  // namespace korv
