#pragma once

#include <span>

#include "project/mantel.hpp"
#include "project/population.hpp"
#include "report/document.hpp"

namespace korv {

/// Runs and prints the Mantel test that a project defines, if it defines one. `fst` has a row for each of the
/// `samples`, of which there is at least one; it is null when the FSTs could not be computed.
void do_mantel_test(const Mantel& mantel, const TriMat* fst, std::span<const Population* const> samples,
                    int permutations, Document& out);

}  // namespace korv
