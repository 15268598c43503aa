#pragma once

// The distances on which the analyses of genetic structure work. Rows are positions in the project's
// haplotype list, or in the given list of alleles.

#include <optional>
#include <ostream>
#include <span>

#include "project/project.hpp"

namespace korv {

/// The distances between all haplotypes of the project under the AMOVA's settings, labelled with their names.
/// A failure is reported. When a structure analysis is selected, `results` gets the list of usable loci, and
/// the folder of the result document the file MissDataPerLocus.txt.
std::optional<DistMat> calc_dist_matrix(Project& project, std::ostream& results);

/// The same with the number of loci at which the alleles differ, whatever the type of data and the settings.
std::optional<DistMat> calc_allele_difference_matrix(Project& project, std::ostream& results);

/// The distances between different alleles of one locus, none of them missing, under the AMOVA's settings; a
/// single site is never corrected. Writes nothing.
TriMat calc_dist_matrix(const Project& project, int locus, std::span<const AlleleCode> alleles);

/// The same for alleles given by name.
TriMat calc_dist_matrix(const Project& project, std::span<const std::string> alleles);

}  // namespace korv
