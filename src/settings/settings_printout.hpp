#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "core/matrices.hpp"
#include "settings/settings.hpp"

namespace korv {

/// The name of a distance between haplotypes, whose codes depend on the type of data; empty for a code that
/// the type does not have.
std::string_view distance_method_name(DataType data_type, int method);

/// The line that tells which distances an analysis of structure uses: those of conventional F-statistics, or
/// the method after its label. Nothing when they are the project's own.
void print_distance_method(std::ostream& out, const settings& options, std::string_view label, int method);

/// The title of the block "Settings used for Calculations", which the XML document wraps in an element.
void print_settings_banner(std::ostream& out);

/// The block itself: the general options, then those of each selected task. It holds no text from the input.
void print_settings(std::ostream& out, const settings& options);

/// The table of significant linkage disequilibrium, in the form that `PrintFlagHistogramLD` selects. Row i of
/// `p_values` belongs to the locus numbered `loci[i]`. Leaves the stream's precision at 4.
void print_ld_significance_table(std::ostream& out, const settings& options, const TriMat& p_values,
                                 std::span<const int> loci);

}  // namespace korv
