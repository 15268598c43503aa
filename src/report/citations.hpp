#pragma once

#include <span>
#include <string_view>

namespace korv {

/// The methods whose literature the result document cites.
enum class Method {
    // Within samples
    standard_diversity,
    molecular_diversity,
    mismatch,
    haplotype_frequencies,
    em_algorithm,
    qph_algorithm,
    linkage_disequilibrium,
    hardy_weinberg,
    tajima,
    fu_fs,
    ewens_watterson,
    chakraborty,
    spanning_tree,

    // Between samples
    haplotype_distances,
    amova,
    divergence_time,
    coancestry,
    slatkin_fst,
    exact_differentiation,
    assignment,
    selection_scan,
};

/// The anchors of a method's publications, in the order in which they are printed.
std::span<const std::string_view> cited_anchors(Method method);

/// The method and its source (journal, volume, first page and year); empty for an unknown anchor.
std::string_view get_reference(std::string_view anchor);

}  // namespace korv
