#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/data_type.hpp"

namespace korv {

/// The `LocusSeparator` of data in which every character is a locus.
constexpr char no_separator = '\0';

/// The word for a data type in project files and results.
constexpr std::string_view data_type_name(DataType type) {
    constexpr std::array names{"DNA", "RFLP", "MICROSAT", "STANDARD", "FREQUENCY"};
    return names[static_cast<int>(type)];
}

/// The first data type whose word `matches` accepts.
template <class Matches>
std::optional<DataType> named_data_type(Matches matches) {
    for (const DataType type :
         {DataType::dna, DataType::rflp, DataType::microsat, DataType::standard, DataType::frequency}) {
        if (matches(data_type_name(type))) return type;
    }
    return {};
}

enum class FrequencyKind { absolute, relative };

/// The [Profile] section of a project. The members are named after its keywords.
struct ProfileSettings {
    std::string Title;
    int NbSamples = 0;
    int NbGroups = 0;
    bool GenotypicData = false;
    bool GameticPhase = true;
    korv::DataType DataType = korv::DataType::standard;
    int NbLoci = 0;
    std::vector<std::string> LociLabels;
    char LocusSeparator = ' ';
    char MissingData = '?';
    std::string UsedHaplList = "NONE";
    std::string ExtHaplFile;
    bool Interleave = false;
    bool IndividualLevel = false;
    FrequencyKind Frequency = FrequencyKind::absolute;
    bool RecessiveData = false;
    std::string RecessiveAllele = "null";
    double EpsilonValue = 1e-7;
    double FrequencyThreshold = 1e-5;

    bool phased_genotypes() const { return GenotypicData && GameticPhase; }
    bool unphased_genotypes() const { return GenotypicData && !GameticPhase; }

    /// DNA and RFLP data: one character for each site.
    bool sequence_data() const { return DataType == korv::DataType::dna || DataType == korv::DataType::rflp; }
};

}  // namespace korv
