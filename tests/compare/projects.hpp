#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/project_texts.hpp"

namespace korv::test {

/// A project of microsatellite data whose samples are given by name and data lines.
inline std::string microsat_project(const std::string& profile,
                                    const std::vector<std::pair<std::string, std::string>>& samples) {
    std::vector<SampleText> texts;
    for (const auto& [name, data] : samples) texts.push_back({name, std::nullopt, data + '\n'});
    return project_of("DataType=MICROSAT\nLocusSeparator=WHITESPACE\nMissingData='?'\n" + profile, texts);
}

inline const std::string haplotypic = "GenotypicData=0";
inline const std::string unphased = "GenotypicData=1\nGameticPhase=0";
inline const std::string phased = "GenotypicData=1\nGameticPhase=1";

/// The FSTs are 0.2 (A, B), 2/3 (A, C) and 0 (B, C).
inline const std::string three_samples =
    microsat_project(haplotypic, {{"A", "a 3 10\nb 1 12"}, {"B&b", "a 1 10\nb 3 12"}, {"C", "b 4 12"}});

}  // namespace korv::test
