#pragma once

#include <string>

#include "choices.hpp"

namespace korv::fuzz {

/// A small project in valid syntax whose data are often degenerate: single individuals, monomorphic and
/// missing loci, zero and fractional counts, empty groups, matrices of zeros.
std::string generate_project(Choices& choose);

/// Settings that ask for little work, with zero, negative and extreme values among them.
std::string generate_settings(Choices& choose);

/// A glbstreams.txt that switches on every summary table.
std::string all_summary_tables();

}  // namespace korv::fuzz
