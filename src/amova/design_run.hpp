#pragma once

// What the AMOVA of whole haplotypes and that of each locus do alike: they log a failure, count their work
// and write a row of amovares.sum.

#include <cstdint>
#include <optional>
#include <string_view>

#include "amova/amova.hpp"

namespace korv {

/// `Amova::analyse`, with its failure reported. Nothing is computed, or reported, for a design without
/// levels.
std::optional<Amova> run_design(const AmovaDesign* design, const AmovaLayout& layout, DistanceView distances);

/// The options of a test that moves the progress line.
TestOptions with_progress(const AmovaDesign& design);

/// One row of the batch table of AMOVAs, if the batch keeps that table. The row is ended however far it got.
class AmovaSummaryRow {
public:
    explicit AmovaSummaryRow(std::string_view project_path);
    ~AmovaSummaryRow();
    AmovaSummaryRow(const AmovaSummaryRow&) = delete;
    AmovaSummaryRow& operator=(const AmovaSummaryRow&) = delete;

    /// Four columns each of degrees of freedom, components and indices.
    void write_batch_columns(const AmovaDesign& design, const amova_results& results);

    /// The number of permutations and four columns of P-values.
    void add_tests(const AmovaDesign& design, std::int64_t permutations, const PerLevel<double>& p_values);

private:
    std::ostream* out_;
};

}  // namespace korv
