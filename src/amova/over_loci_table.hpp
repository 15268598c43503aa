#pragma once

#include "amova/locus_results.hpp"
#include "project/samples.hpp"
#include "report/document.hpp"

namespace korv {

/// The global AMOVA over the loci of a table that has some: their sums, the indices formed from the sums, the
/// bootstrap of the indices and the tests. `samples` tells the level of the run.
void print_table(Document& document, const AMOVA_table& table, const Samples& samples);

}  // namespace korv
