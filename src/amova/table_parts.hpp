#pragma once

// What the AMOVA of whole haplotypes and the AMOVA over loci print alike.

#include <cstdint>
#include <ostream>
#include <string_view>

#include "amova/design.hpp"
#include "amova/permutation_tally.hpp"
#include "amova/variance_components.hpp"

namespace korv {

/// Writes the lines that name a level's source of variation, and returns the length of the last, unfinished
/// one.
int print_source(std::ostream& out, const AmovaDesign& design, Level level);

/// What ends a level's row.
std::string_view row_end(const AmovaDesign& design, Level level);

/// One line for each fixation index, each starting with `label`.
void print_indices(std::ostream& out, const AmovaDesign& design, const amova_results& results,
                   std::string_view label);

void print_significance_heading(std::ostream& out, std::int64_t permutations);

/// The three probabilities of the test that stands for `index`, without the end of the last line.
void print_significance(std::ostream& out, const AmovaDesign& design, FixationIndex index,
                        const TestCounts& counts, std::string_view colon = " : ");

}  // namespace korv
