#include "equilibrium/two_locus_table.hpp"

#include <algorithm>
#include <cmath>

#include "equilibrium/type_numbers.hpp"

namespace korv {
namespace {

Disequilibrium measure_cell(double count, double row_total, double column_total, double gametes) {
    const double pa = row_total / gametes;
    const double pb = column_total / gametes;
    // From whole numbers, so that independence gives exactly 0 and never "-0.0000".
    const double D = (count * gametes - row_total * column_total) / (gametes * gametes);
    Disequilibrium cell{pa * pb, D, {}, {}};
    const double D_max =
        D > 0 ? std::min((1 - pa) * pb, (1 - pb) * pa) : std::min(pa * pb, (1 - pa) * (1 - pb));
    if (D_max > 0) cell.D_prime = D / D_max;
    const double variances = pa * pb * (1 - pa) * (1 - pb);
    if (variances > 0) cell.R = D / std::sqrt(variances);
    return cell;
}

}  // namespace

std::optional<TwoLocusTable> make_all_table(const Population& sample, locus_pair pair) {
    const std::vector<TLocus>& loci = sample.allele_db->loci;
    const AlleleCode missing_first = loci[pair.first].missing_allele(sample.profile.MissingData);
    const AlleleCode missing_second = loci[pair.second].missing_allele(sample.profile.MissingData);
    TypeNumbers rows;
    TypeNumbers columns;
    const auto for_complete_entries = [&](auto visit) {
        for (const PHaploDef& entry : sample.haplotype_list) {
            const AlleleCode first = entry.haplodef->alleles[pair.first];
            const AlleleCode second = entry.haplodef->alleles[pair.second];
            if (first == missing_first || second == missing_second) continue;
            visit(rows.number(first), columns.number(second), entry.count);
        }
    };
    bool has_copies = false;
    for_complete_entries([&](int, int, int count) { has_copies |= count > 0; });
    if (rows.size() < 2 || columns.size() < 2 || !has_copies) return {};

    TwoLocusTable table{rows.alleles(), columns.alleles(), {rows.size(), columns.size()}};
    for_complete_entries([&](int row, int column, int count) { table.counts(row, column) += count; });
    return table;
}

DisequilibriumTable measure_disequilibrium(const ContingencyTable& counts) {
    DisequilibriumTable table;
    table.row_totals.resize(counts.rows);
    table.column_totals.resize(counts.columns);
    for (int row = 0; row < counts.rows; ++row) {
        for (int column = 0; column < counts.columns; ++column) {
            table.row_totals[row] += counts(row, column);
            table.column_totals[column] += counts(row, column);
        }
        table.gametes += table.row_totals[row];
    }
    for (int row = 0; row < counts.rows; ++row) {
        for (int column = 0; column < counts.columns; ++column) {
            const Disequilibrium& cell = table.cells.emplace_back(measure_cell(
                counts(row, column), table.row_totals[row], table.column_totals[column], table.gametes));
            table.D_hedrick += cell.expected_frequency * std::abs(cell.D_prime.value_or(0.0));
            table.R2_hedrick += cell.expected_frequency * std::pow(cell.R.value_or(0.0), 2);
        }
    }
    return table;
}

}  // namespace korv
