#pragma once

#include <iosfwd>
#include <span>

#include "core/matrices.hpp"
#include "project/population.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

// What the linkage tests print about all pairs together. Row i of `p_values` belongs to locus `loci[i]`.

namespace korv {

/// The table of significant pairs. It leaves `PrintFlagHistogramLD` at 2 or 3 for the samples that follow.
void print_significant_pairs(std::ostream& out, settings& options, const TriMat& p_values,
                             std::span<const int> loci);

/// For known phase: how many loci are linked to each, among those whose second commonest allele has at least
/// 1, 2 ... 5 copies. Also replaces ld_dis.xl and adds to link_dis.sum.
void print_ld_histo(const Population& sample, std::span<const int> loci, const TriMat& p_values,
                    const settings& options, Document& out);

/// For unknown phase: how many loci are linked to each. With `PrintFlagHistogramLD`, also appends to
/// ld_dis.xl.
void print_ld_histogram(const Population& sample, const TriMat& p_values, const settings& options,
                        std::ostream& out);

}  // namespace korv
