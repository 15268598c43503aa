#pragma once

#include "project/project.hpp"
#include "translate/request.hpp"

namespace korv {

/// Converts a file between two different formats, by way of the project format; `project` is the work space
/// and is left empty. The reason for a failure goes to the log.
///
/// No input file is ever overwritten, and faulty data reach no foreign format. When a project is asked for,
/// it is written even from faulty data, so that the user can mend it.
bool translate(const TranslationRequest& request, Project& project);

}  // namespace korv
