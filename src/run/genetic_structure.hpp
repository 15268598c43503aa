#pragma once

#include "project/project.hpp"
#include "report/document.hpp"

namespace korv {

/// The analyses between the samples of one level of a run: the AMOVA of whole haplotypes, the pairwise
/// comparisons with the Mantel test, the locus-by-locus AMOVA and the exact tests of differentiation.
/// Genotypes are converted to haplotypes, and tasks that the data do not allow are switched off.
void GenStructCalculations(Project& project, Document& document);

}  // namespace korv
