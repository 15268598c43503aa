#pragma once

// The texts of small project files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korv::test {

struct SampleText {
    std::string name;
    /// Without one, the sample has no SampleSize line.
    std::optional<int> size;
    /// The data lines, each with its line end.
    std::string lines;
};

inline std::string samples_section(const std::vector<SampleText>& samples) {
    std::string text = "[[Samples]]\n";
    for (const auto& [name, size, lines] : samples) {
        text += "SampleName=\"" + name + "\"\n";
        if (size) text += "SampleSize=" + std::to_string(*size) + '\n';
        text += "SampleData={\n" + lines + "}\n";
    }
    return text;
}

/// A [[Samples]] section of one sample, named P.
inline std::string one_sample(std::string_view lines, int size = 2) {
    return samples_section({{"P", size, std::string(lines) + '\n'}});
}

using Groups = std::vector<std::vector<std::string>>;

inline std::string structure_section(const Groups& groups) {
    std::string text = "[[Structure]]\nStructureName=\"s\"\nNbGroups=" + std::to_string(groups.size()) + '\n';
    for (const auto& group : groups) {
        text += "Group={\n";
        for (const std::string& name : group) text += '"' + name + "\"\n";
        text += "}\n";
    }
    return text;
}

/// A project file of these samples. `profile` holds every key but the title and the number of samples.
inline std::string project_of(std::string_view profile, const std::vector<SampleText>& samples) {
    return "[Profile]\nTitle=\"t\"\nNbSamples=" + std::to_string(samples.size()) + '\n' +
           std::string(profile) + "\n[Data]\n" + samples_section(samples);
}

/// A project file: a valid profile with `keys` added to it, then `data`.
inline std::string project_file(std::string_view keys, std::string_view data) {
    return "[Profile]\nNbSamples=1\nDataType=STANDARD\nGenotypicData=0\nGameticPhase=0\n"
           "LocusSeparator=WHITESPACE\n" +
           std::string(keys) + "\n[Data]\n" + std::string(data);
}

}  // namespace korv::test
