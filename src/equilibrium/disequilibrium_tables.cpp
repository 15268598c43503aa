#include "equilibrium/disequilibrium_tables.hpp"

#include <algorithm>
#include <string>

#include "core/errors.hpp"
#include "core/special_functions.hpp"
#include "settings/summary_row.hpp"

namespace korv {
namespace {

using Value = std::optional<double>;

/// Prints tables that have the alleles of one locus down the side and those of the other along the top.
class Grid {
public:
    Grid(Document& out, const TAlleleDB& alleles, locus_pair pair, const TwoLocusTable& table)
        : out_(out), corner_("Locus" + std::to_string(pair.first) + "\\Locus" + std::to_string(pair.second)) {
        const auto collect = [&](int locus, const std::vector<AlleleCode>& codes, auto& names) {
            for (const AlleleCode code : codes) {
                names.push_back(alleles.name(locus, code));
                name_width_ = std::max(name_width_, static_cast<int>(names.back().size()));
            }
        };
        collect(pair.first, table.row_alleles, rows_);
        collect(pair.second, table.column_alleles, columns_);
    }

    int name_width() const { return name_width_; }

    void print_observed(const ContingencyTable& counts, const DisequilibriumTable& margins) const {
        const int width = name_width_ + 1;
        print_header("\n  1: Observed contingency table\n\n", width);
        for (int row = 0; row < counts.rows; ++row) {
            print_label(rows_[row]);
            for (int column = 0; column < counts.columns; ++column)
                out_ << padded(counts(row, column), width) << '|';
            out_ << "   " << margins.row_totals[row] << '\n';
        }
        print_label("   ");
        for (const int total : margins.column_totals) out_ << padded(total, width) << '|';
        out_ << "\n  Total number of gametes : " << margins.gametes << '\n';
    }

    /// A cell without a value shows a star.
    template <class ValueOf>
    void print(std::string_view title, int width, int decimals, const std::vector<Disequilibrium>& cells,
               ValueOf value_of) const {
        print_header(title, width);
        auto cell = cells.begin();
        for (const std::string_view row : rows_) {
            print_label(row);
            for (std::size_t column = 0; column < columns_.size(); ++column) {
                const Value value = value_of(*cell++);
                (value ? out_ << fixed(*value, width, decimals) : out_ << padded("*", width)) << '|';
            }
            out_ << '\n';
        }
    }

private:
    void print_label(std::string_view label) const { out_ << escaped(label, 15) << '|'; }

    void print_header(std::string_view title, int width) const {
        out_ << title;
        print_label(corner_);
        for (const std::string_view column : columns_) out_ << escaped(column, width) << '|';
        out_ << '\n';
    }

    Document& out_;
    std::string corner_;
    std::vector<std::string_view> rows_;
    std::vector<std::string_view> columns_;
    int name_width_ = 3;
};

Value r_squared(const Disequilibrium& cell) {
    return cell.R ? Value(*cell.R * *cell.R) : std::nullopt;
}

void print_coefficients(const Grid& grid, const DisequilibriumTable& table) {
    for (const Disequilibrium& cell : table.cells) {
        if (cell.D_prime) continue;
        global_errors.report(Severity::error, "PopGenetics::calc_d_sd_values()",
                             Message::allele_frequencies_sum_to_zero);
    }
    const int digits = grid.name_width() > 3 ? grid.name_width() - 3 : 3;
    const auto print = [&](std::string_view title, auto value_of) {
        grid.print(title, digits + 5, digits + 1, table.cells, value_of);
    };
    const auto chi_square = [&](const Disequilibrium& cell) {
        return cell.R ? Value(table.gametes * *r_squared(cell)) : std::nullopt;
    };
    print("\n 3: Table of disequilibrium values (D=pab-pa*pb) for all two-locus haplotypes\n\n",
          [](const Disequilibrium& cell) { return cell.D; });
    print("\n 4: Table of standardized disequilibrium values (D'=D/Dmax)\n\n",
          [](const Disequilibrium& cell) { return cell.D_prime; });
    print("\n 4: Table of standardized disequilibrium values (r2)\n\n", r_squared);
    print("\n 5: Table of Chi-square values ( Chi2=sqr(D)*n/(pa*(1-pa)*pb*(1-pb)) )\n\n", chi_square);
    print("\n 6: Table of Chi-square P values (1 d.f.)\n\n", [&](const Disequilibrium& cell) {
        return cell.R ? Value(Prob_of_chi_sq(1, *chi_square(cell))) : std::nullopt;
    });
}

/// D, D', R and R2 are those of the last cell, which stand for the pair when both loci have two alleles.
void write_values(SummaryRow& row, const DisequilibriumTable& table) {
    const Disequilibrium& last = table.cells.back();
    const Value D_hedrick = last.D_prime ? Value(table.D_hedrick) : std::nullopt;
    for (const Value value :
         {Value(last.D), last.D_prime, D_hedrick, last.R, r_squared(last), Value(table.R2_hedrick)}) {
        value ? row << general(*value, 7, 3) : row << "      *";
    }
}

}  // namespace

void calc_d_sd_values(const Population& sample, locus_pair pair, const settings& options, Document& out) {
    const std::optional<TwoLocusTable> observed = make_all_table(sample, pair);
    if (!observed) return;
    const DisequilibriumTable table = measure_disequilibrium(observed->counts);
    const Grid grid(out, *sample.allele_db, pair, *observed);
    out << std::right << std::showpoint;
    grid.print_observed(observed->counts, table);
    grid.print("\n  2: Expected table\n\n", grid.name_width() + 5, 2, table.cells,
               [&](const Disequilibrium& cell) { return table.gametes * cell.expected_frequency; });
    if (options.ComputeDvalues) {
        print_coefficients(grid, table);
        SummaryRow row(SummaryFile::l_d_val, options, sample.name);
        write_values(row << pair.first << pair.second, table);
    }
    out.precision(8);
}

}  // namespace korv
