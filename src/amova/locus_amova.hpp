#pragma once

#include <optional>

#include "amova/locus_results.hpp"
#include "project/project.hpp"
#include "report/document.hpp"

namespace korv {

/// Runs the project's design on each polymorphic locus, under the project's settings, and writes only to the
/// log. Fails when there is a locus to analyse but the structure cannot carry an AMOVA.
std::optional<AMOVA_table> analyse_loci(const Project& project);

/// The locus-by-locus AMOVA with its tables and the global result over loci.
void locus_by_locus_amova(const Project& project, Document& document);

}  // namespace korv
