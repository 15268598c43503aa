#pragma once

#include "format/keyword_lexer.hpp"
#include "format/project_text.hpp"
#include "project/dist_mat.hpp"
#include "project/mantel.hpp"

namespace korv {

/// Reads a [[DistanceMatrix]] subsection. The distances are rounded to single precision.
bool get_settings(DistMat& matrix, KeywordLexer& lexer, const ProjectText& file);

/// Walks a [[DistanceMatrix]] subsection up to its data, and warns of a word that is no keyword.
void explore_dist_mat(KeywordLexer& lexer);

/// Reads a [[Mantel]] subsection.
bool get_settings(Mantel& mantel, KeywordLexer& lexer, const ProjectText& file);

}  // namespace korv
