#pragma once

#include "project/project.hpp"

namespace korv {

/// Reads the project that `project.calc_settings` names, runs the selected analyses and writes the result
/// files. Fails when the project cannot be read, the data do not allow a task, or any result file cannot be
/// written; the log tells which. A lost side file does not stop the analyses. The project's data are dropped
/// afterwards.
bool run(Project& project);

}  // namespace korv
