#pragma once

#include "project/project.hpp"
#include "report/document.hpp"

namespace korv {

/// Looks for loci that are more or less differentiated than neutral loci of the same heterozygosity (Proc.
/// R. Soc. Lond. B 263:1619, 1996; Heredity 103:285, 2009). Unless `hierarchical`, the project's groups, of
/// which there must be one at least, are merged for good.
///
/// With a "simParamFile.txt" beside the project, it writes simulated projects and tests nothing.
void detect_loci_under_selection(Project& project, bool hierarchical, Document& document);

}  // namespace korv
