#pragma once

#include "format/keyword_lexer.hpp"
#include "format/project_text.hpp"
#include "project/haplotypes.hpp"
#include "project/profile.hpp"

namespace korv {

/// Reads a [[HaplotypeDefinition]] subsection in place of the list. [Profile] keys that stand in it hold for
/// the list alone.
bool get_settings(Haplo_DB& haplotypes, KeywordLexer& lexer, ProfileSettings profile,
                  const ProjectText& file);

/// The definition that the rest of the line gives; nothing when it does not suit the data type. FREQUENCY
/// haplotypes have an empty one, and leave the line unread.
std::optional<std::string> read_definition(KeywordLexer& lexer, const ProfileSettings& profile);

}  // namespace korv
