#pragma once

#include <optional>
#include <vector>

#include "equilibrium/table_chain.hpp"
#include "project/population.hpp"

namespace korv {

/// Two loci, numbered from 0; `first` is the lower.
struct locus_pair {
    int first;
    int second;
};

/// The gene copies of a sample by their alleles at two loci, which stand in order of first appearance.
struct TwoLocusTable {
    std::vector<AlleleCode> row_alleles;
    std::vector<AlleleCode> column_alleles;
    ContingencyTable counts;
};

/// Counts the gene copies that are complete at both loci; nothing unless they show two alleles at each.
std::optional<TwoLocusTable> make_all_table(const Population& sample, locus_pair pair);

/// The association of one allele of each locus.
struct Disequilibrium {
    /// The product of the two allele frequencies.
    double expected_frequency;
    double D;
    /// D/Dmax (Genetics 49:49, 1964) and the correlation r (Theor. Appl. Genet. 38:226, 1968): none for an
    /// allele of frequency 0 or 1.
    std::optional<double> D_prime;
    std::optional<double> R;
};

struct DisequilibriumTable {
    std::vector<int> row_totals;
    std::vector<int> column_totals;
    int gametes = 0;
    /// Row after row.
    std::vector<Disequilibrium> cells;
    /// The means (Genetics 117:331, 1987) of |D'| and r2, weighted by the expected frequencies.
    double D_hedrick = 0.0;
    double R2_hedrick = 0.0;
};

DisequilibriumTable measure_disequilibrium(const ContingencyTable& counts);

}  // namespace korv
