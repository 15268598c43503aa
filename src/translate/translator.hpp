#pragma once

#include "project/project.hpp"
#include "translate/request.hpp"

namespace korv {

/// Converts a file between two different formats, by way of the project format; `project` is the work space
/// and is left empty. The reason for a failure goes to the log.
///
/// No input file is ever overwritten. The output and the files that go with it replace the earlier ones
/// whole, and only when all went well, so that a translation that fails leaves the user's files as they were;
/// only the log and the intermediate project, which are the translator's own, are rewritten.
bool translate(const TranslationRequest& request, Project& project);

}  // namespace korv
