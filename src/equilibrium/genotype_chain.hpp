#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "equilibrium/log_table.hpp"

namespace korv {

/// The individuals of each genotype, an unordered pair of types (alleles or haplotypes).
struct GenotypeTable {
    explicit GenotypeTable(int types) : types(types), cells(index(types, 0)) {}

    /// The lower triangle, row after row. Of the two ways to read a pair, the right one lies further on.
    static std::size_t index(std::size_t x, std::size_t y) {
        return std::max(x * (x + 1) / 2 + y, y * (y + 1) / 2 + x);
    }
    int& operator()(int x, int y) { return cells[index(x, y)]; }
    int operator()(int x, int y) const { return cells[index(x, y)]; }

    int types;
    std::vector<int> cells;
};

/// A Metropolis chain over the genotype tables that have the allele counts of an observed one. It visits each
/// as often as it would arise under Hardy-Weinberg proportions (Biometrics 48:361, 1992).
class GenotypeChain {
public:
    /// The table needs at least two types.
    explicit GenotypeChain(GenotypeTable observed);

    /// Goes back to the observed table.
    void restart();

    /// Makes a number of steps, and counts those that end on such a table.
    std::int64_t run(std::int64_t steps);

private:
    void swap_in_table2();

    GenotypeTable observed_;
    GenotypeTable table_;
    LogTable log_;
    /// The logarithm of the table's probability relative to the observed table's.
    double log_ratio_ = 0.0;
};

}  // namespace korv
