#pragma once

#include "settings/settings.hpp"
#include "summary/level.hpp"

namespace korv {

/// Writes each allele's frequency in each sample for other tools: "PopNames.txt" and one "AllFreqLocus_N.txt"
/// for each locus beside the result document, and "AllAlleleFreqs.txt" beside the project file. All but the
/// names are continued when the run appends.
void export_allele_freqs(const SummaryLevel& level, const settings& options);

}  // namespace korv
