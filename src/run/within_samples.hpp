#pragma once

#include "project/project.hpp"
#include "report/document.hpp"

namespace korv {

/// Runs the selected analyses within each of the project's current samples, then sums them up in tables.
void compute_within(Project& project, Document& document);

}  // namespace korv
