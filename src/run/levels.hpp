#pragma once

#include "project/project.hpp"
#include "report/document.hpp"

namespace korv {

/// Runs the selected analyses of a checked project: on its pooled groups when the settings ask for that, then
/// on its samples. Both levels start from the same settings.
void run_levels(Project& project, Document& document);

}  // namespace korv
