#pragma once

#include <string_view>

#include "format/keyword_lexer.hpp"
#include "format/profile_reader.hpp"
#include "project/profile.hpp"

namespace korv {

/// Finds the [Profile] section and reads it. Keys that it leaves out keep their values.
bool get_profile_settings(ProfileSettings& profile, KeywordLexer& lexer);

/// Reads the value of one [Profile] key. Any other key is reported.
bool read_profile_id_content(ProfileSettings& profile, KeywordLexer& lexer, std::string_view key);

/// The same for the [Profile] keys that may stand among a sample's keywords. Any other key is left alone.
KeywordOutcome read_sample_profile_key(ProfileSettings& profile, KeywordLexer& lexer, std::string_view key);

}  // namespace korv
