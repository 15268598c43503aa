#pragma once

#include <ostream>

#include "format/keyword_lexer.hpp"
#include "format/project_text.hpp"
#include "project/project.hpp"

namespace korv {

/// Reads a [[Structure]] subsection in place of the project's structure. A group may be empty, and a sample
/// may stand in several.
bool open_structure(Project& project, KeywordLexer& lexer, const ProjectText& file);

/// Lists the number of groups, then each group's names between braces, one item to a line. The names are not
/// compared with the samples.
bool explore_structure(KeywordLexer& lexer, const ProfileSettings& profile, std::ostream& out);

}  // namespace korv
