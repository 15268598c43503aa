#pragma once

#include "project/project.hpp"

namespace korv {

/// Upper-cases DNA data, except a lower-case missing-data symbol. Other data stay as they are.
void convert_dna_upper(Project& project);

/// Takes blanks, tabs and the locus separator out of every data text, so that each character is a site, and
/// sets the separator of the project and of its samples to none.
void rm_separators(Project& project);

}  // namespace korv
