#pragma once

#include "equilibrium/two_locus_table.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

namespace korv {

/// Prints the observed and expected tables of two loci and, with `ComputeDvalues`, those of D, D', r2 and
/// chi-square, with their row of l_d_val.sum. A pair that has no table is passed over.
void calc_d_sd_values(const Population& sample, locus_pair pair, const settings& options, Document& out);

}  // namespace korv
