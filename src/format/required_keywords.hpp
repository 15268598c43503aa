#pragma once

#include "format/mantel_reader.hpp"
#include "format/profile_reader.hpp"
#include "format/samples_reader.hpp"
#include "format/structure_reader.hpp"

namespace korv {

/// The section headers and keywords that a project file was seen to hold.
struct ProjectMarks {
    KeywordMarks keywords;
    SamplesMarks samples;
    StructureMarks structure;
    MantelMarks mantel;

    bool met(std::string_view key) const { return keywords.contains(key); }
};

/// Logs what the file left out. False when one of those has no default.
bool check_required_keywords(const ProjectMarks& marks, const ProfileSettings& profile);

}  // namespace korv
