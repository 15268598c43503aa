#pragma once

#include "project/project.hpp"
#include "report/document.hpp"

namespace korv {

/// The locus-by-locus AMOVA with its tables and the global result over loci.
void locus_by_locus_amova(const Project& project, Document& document);

}  // namespace korv
