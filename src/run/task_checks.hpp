#pragma once

#include "project/project.hpp"
#include "report/document.hpp"

namespace korv {

/// Prepares the data of a project that has just been read, and brings its settings into line with them: tasks
/// that the data cannot support are switched off, most with a notice in the log. Fails when the data cannot
/// be analysed at all.
bool make_run_possible(Project& project, Document& document);

}  // namespace korv
