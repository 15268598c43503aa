#pragma once

#include "project/population.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

namespace korv {

/// Estimates and prints what the settings select of the haplotype, two-locus and allele frequencies of a sample
/// of genotypes of unknown phase. Fails, saying why, when the settings cannot be used.
bool comp_gam_phase_EM(const Population& sample, const settings& setup, Document& document);

}  // namespace korv
