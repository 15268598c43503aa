#pragma once

#include "project/project.hpp"
#include "report/document.hpp"

namespace korv {

/// Prints, as far as the settings ask for them, the computed distances between the project's haplotypes and
/// the minimum spanning network that they give.
void print_amova_dist_matrix(const Project& project, const DistMat& distances, Document& document);

}  // namespace korv
