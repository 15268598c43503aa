#pragma once

#include "format/project_text.hpp"
#include "project/project.hpp"

namespace korv {

/// Reads a project file into `project`, in place of its data and profile. The progress and every fault go to
/// the log. After a failure the project holds whatever was read before it.
bool newOpen(Project& project, const ProjectText& file);

}  // namespace korv
