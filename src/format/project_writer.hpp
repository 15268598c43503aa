#pragma once

#include <ostream>
#include <string>

#include "project/profile.hpp"
#include "project/samples.hpp"

namespace korv {

/// NONE, TAB or WHITESPACE; any other separator stands for itself, between two `quote`s.
std::string separator_word(char separator, const std::string& quote);

/// The head comment, the [Profile] section and the [Data] line.
void write_profile(std::ostream& out, const ProfileSettings& profile);

/// The [[Samples]] section.
void write_section(std::ostream& out, const Samples& samples);

/// One sample's name, size and data block.
void write_sample_data(std::ostream& out, const Population& sample);

}  // namespace korv
