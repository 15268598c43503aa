#pragma once

#include "project/project.hpp"
#include "report/document.hpp"

namespace korv {

/// Whether a table of `CalcPairDist`, or its Mantel test, needs the distances between haplotypes.
bool needs_pair_statistics(const settings& options, const Mantel& mantel);

/// Compares all pairs of `samples`, numbered by their `sample_index`, prints the tables that the project's
/// settings ask for, and runs the Mantel test. The haplotypes' ids are rows of `distances`; when that is
/// null, whatever needs it is left out.
void CalcPairDist(const Project& project, const Samples& samples, const DistMat* distances, Document& out);

}  // namespace korv
