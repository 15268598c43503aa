#pragma once

#include <cstdint>
#include <vector>

#include "equilibrium/log_table.hpp"

namespace korv {

/// Counts by row and column, all 0 at first.
struct ContingencyTable {
    ContingencyTable(int rows, int columns)
        : rows(rows), columns(columns), cells(static_cast<std::size_t>(rows) * columns) {}

    int& operator()(std::size_t row, int column) { return cells[row * columns + column]; }
    int operator()(std::size_t row, int column) const { return cells[row * columns + column]; }

    int rows;
    int columns;
    std::vector<int> cells;
};

/// A Metropolis chain over the tables that have the row and column totals of an observed one. It visits each
/// as often as it would arise if rows and columns were independent (Evolution 49:1280, 1995).
class TableChain {
public:
    /// The table needs at least two rows and two columns, and no row total may exceed an `int`.
    explicit TableChain(ContingencyTable observed);

    /// Goes back to the observed table.
    void restart();

    /// Makes a number of steps, and counts those that end on such a table.
    std::int64_t run(std::int64_t steps);

private:
    void swap_in_table();

    ContingencyTable observed_;
    ContingencyTable table_;
    LogTable log_;
    /// The logarithm of the table's probability relative to the observed table's.
    double log_ratio_ = 0.0;
};

}  // namespace korv
