#pragma once

#include <span>

#include "compare/pairwise.hpp"
#include "project/population.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

namespace korv {

/// What a report shows, as far as the settings ask for it.
struct PairwiseTables {
    /// In the order of the rows.
    std::span<const Population* const> samples;
    const std::optional<PairwiseResult>& pairs;
    /// 0 when the pairs were not tested.
    std::int64_t permutations;
    const TriMat& delta_mu_square;
};

/// Writes the comparisons of all pairs into the document and the eight pairwise summary tables.
void print_pairwise_report(const PairwiseTables& tables, const settings& options, Document& out);

}  // namespace korv
