#pragma once

#include "format/keyword_lexer.hpp"
#include "format/project_text.hpp"
#include "project/project.hpp"

namespace korv {

/// Reads the NbSamples samples of a [[Samples]] subsection in place of the project's.
bool Read(Project& project, KeywordLexer& lexer, const ProjectText& file);

}  // namespace korv
