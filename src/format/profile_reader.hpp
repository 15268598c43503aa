#pragma once

#include <set>
#include <string_view>

#include "format/line_source.hpp"
#include "project/profile.hpp"

namespace korv {

/// The keywords met so far, in upper case.
using KeywordMarks = std::set<std::string_view>;

enum class KeywordOutcome { not_mine, read, failed };

/// Reads the current line if it holds a [Profile] keyword. Most bad values draw a warning and give the
/// default.
KeywordOutcome read_profile_keyword(ProfileSettings& profile, const LineSource& source, KeywordMarks& marks);

}  // namespace korv
