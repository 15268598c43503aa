#pragma once

#include <string>

#include "choices.hpp"

namespace korv::fuzz {

/// A small project in valid syntax whose data are often degenerate: single individuals, monomorphic and
/// missing loci, zero and fractional counts, empty groups, matrices of zeros. It has few loci unless their
/// number is given: phases of many loci are slow to estimate.
std::string generate_project(Choices& choose, int loci = 0);

/// Settings that ask for little work, with zero, negative and extreme values among them.
std::string generate_settings(Choices& choose);

/// A glbstreams.txt that switches on every summary table.
std::string all_summary_tables();

}  // namespace korv::fuzz
