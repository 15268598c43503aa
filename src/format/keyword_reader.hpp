#pragma once

#include "format/project_text.hpp"
#include "project/project.hpp"

namespace korv {

enum class OpenOutcome {
    failed,
    read,
    /// Five subsections have been read, which the log reports as too many. The data are complete.
    too_many_subsections,
};

/// Reads a project file as a stream of keywords, in place of the project's data and profile. Translation
/// reads projects this way; runs use `newOpen`. The progress and every fault go to the log.
///
/// The data texts take the form that `newOpen` gives them, and the two gametes of an individual have the
/// same number of loci. A matrix keeps its MatrixName; after EXTERN, that is the path of its file.
OpenOutcome open_project(Project& project, const ProjectText& file);

}  // namespace korv
