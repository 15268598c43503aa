#pragma once

#include "project/population.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

namespace korv {

/// Estimates and prints what the settings select of the haplotype, two-locus and allele frequencies of a
/// sample of genotypes of unknown phase. Settings that cannot be used are reported instead.
void comp_gam_phase_EM(const Population& sample, const settings& options, Document& document);

}  // namespace korv
