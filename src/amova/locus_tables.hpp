#pragma once

// The tables with one row for each locus.

#include <ostream>
#include <span>
#include <string>

#include "amova/locus_results.hpp"

namespace korv {

/// Each level's sums and each index with its P-value. A locus without variance has no row.
void print_locus_table(std::ostream& out, const AMOVA_table& table);

/// The populations' own values of an index: as they are, then in percent above the locus's index.
void print_population_tables(std::ostream& out, const AMOVA_table& table, FixationIndex index,
                             std::span<const std::string> population_names);

}  // namespace korv
