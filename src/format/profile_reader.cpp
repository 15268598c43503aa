#include "format/profile_reader.hpp"

#include <array>
#include <optional>
#include <string>

#include "core/errors.hpp"
#include "core/text.hpp"
#include "format/key_values.hpp"
#include "format/project_text.hpp"

namespace korv {

namespace {

constexpr auto reporter = "Project::newOpen()";

/// A keyword line whose equals sign has been checked.
struct Line {
    const LineSource& source;
    std::string_view keyword;

    std::string_view value() const { return get_value(source.line()); }
    std::optional<double> number() const { return read_number(source, keyword); }
    QuotedText quoted() const { return readStringContent(source, keyword); }

    std::string without_blanks() const {
        std::string text(quoted().text);
        std::erase(text, ' ');
        return text;
    }

    /// A number whose whole part is 0 or 1.
    bool flag(bool fallback, Message warning) const {
        const std::optional<double> value = number();
        if (value && *value > -1.0 && *value < 2.0) return *value >= 1.0;
        global_errors.report(Severity::warning, reporter, warning);
        return fallback;
    }

    void log_invalid(std::string_view text, char opening_quote = '"') const {
        log_line_fault(source) << "Invalid value (" << opening_quote << text << "\") assigned to keyword \""
                               << keyword << "\"\n";
    }
};

void read_title(ProfileSettings& profile, const Line& line) {
    const QuotedText title = line.quoted();
    profile.Title = title ? title.text : "";
}

void read_data_type(ProfileSettings& profile, const Line& line) {
    const auto type = named_data_type([&](std::string_view name) { return mentions(line.value(), name); });
    profile.DataType = type.value_or(DataType::standard);
    if (!type) global_errors.report(Severity::warning, reporter, Message::invalid_data_type_value);
}

void read_genotypic_data(ProfileSettings& profile, const Line& line) {
    profile.GenotypicData = line.flag(false, Message::invalid_genotypic_data);
}

void read_locus_separator(ProfileSettings& profile, const Line& line) {
    const std::optional<char> separator = named_separator(line.source.line());
    profile.LocusSeparator = separator.value_or(' ');
    if (separator) return;
    const std::string text = line.without_blanks();
    global_errors.report(Severity::warning, reporter, Message::invalid_locus_separator);
    line.log_invalid(text, '\'');
}

void read_gametic_phase(ProfileSettings& profile, const Line& line) {
    profile.GameticPhase = line.flag(true, Message::invalid_gametic_phase);
}

void read_recessive_data(ProfileSettings& profile, const Line& line) {
    profile.RecessiveData = line.number() == 1.0;
}

void read_recessive_allele(ProfileSettings& profile, const Line& line) {
    const std::string_view text = line.quoted().text;
    profile.RecessiveAllele = text;
    if (!contains(text, ' ')) return;
    profile.RecessiveAllele = ProfileSettings().RecessiveAllele;
    profile.RecessiveData = false;
    global_errors.report(Severity::warning, reporter, Message::invalid_recessive_allele);
    line.log_invalid(text);
}

void read_missing_data(ProfileSettings& profile, const Line& line) {
    const std::string text = line.without_blanks();
    profile.MissingData = text.size() == 1 ? text.front() : ProfileSettings().MissingData;
    if (text.size() == 1) return;
    line.log_invalid(text);
    global_errors.report(Severity::warning, reporter, Message::missing_missing_data);
}

void read_frequency(ProfileSettings& profile, const Line& line) {
    const std::string_view text = line.value();
    const bool absolute = contains(text, "ABS");
    const bool relative = !absolute && contains(text, "REL");
    profile.Frequency = relative ? FrequencyKind::relative : FrequencyKind::absolute;
    if (absolute || relative) return;
    line.log_invalid(text);
    global_errors.report(Severity::warning, reporter, Message::invalid_frequency);
}

template <double ProfileSettings::*tolerance>
void read_tolerance(ProfileSettings& profile, const Line& line) {
    profile.*tolerance = line.number().value_or(ProfileSettings().*tolerance);
}

struct Keyword {
    std::string_view key;
    std::string_view spelling;
    void (*read)(ProfileSettings&, const Line&);
};

// The first key that a line holds decides, so FrequencyThreshold stands before Frequency.
constexpr std::array keywords{
    Keyword{"TITLE", "Title", read_title},
    Keyword{"DATATYPE", "DataType", read_data_type},
    Keyword{"GENOTYPICDATA", "GenotypicData", read_genotypic_data},
    Keyword{"LOCUSSEPARATOR", "LocusSeparator", read_locus_separator},
    Keyword{"GAMETICPHASE", "GameticPhase", read_gametic_phase},
    Keyword{"RECESSIVEDATA", "RecessiveData", read_recessive_data},
    Keyword{"RECESSIVEALLELE", "RecessiveAllele", read_recessive_allele},
    Keyword{"MISSINGDATA", "MissingData", read_missing_data},
    Keyword{"FREQUENCYTHRESHOLD", "FrequencyThreshold", read_tolerance<&ProfileSettings::FrequencyThreshold>},
    Keyword{"FREQUENCY", "Frequency", read_frequency},
    Keyword{"EPSILONVALUE", "EpsilonValue", read_tolerance<&ProfileSettings::EpsilonValue>},
};

/// The one value without a default.
bool read_sample_count(ProfileSettings& profile, const LineSource& source) {
    if (!checkForPresenceOfEqualSign(source, "NbSamples")) return true;
    const std::optional<int> count = read_count(source, "NbSamples");
    if (count) {
        profile.NbSamples = *count;
    } else {
        global_errors.report(Severity::error, reporter, Message::invalid_nb_samples);
    }
    return count.has_value();
}

}  // namespace

KeywordOutcome read_profile_keyword(ProfileSettings& profile, const LineSource& source, KeywordMarks& marks) {
    if (source.has_key("NBSAMPLES")) {
        marks.insert("NBSAMPLES");
        return read_sample_count(profile, source) ? KeywordOutcome::read : KeywordOutcome::failed;
    }
    for (const Keyword& keyword : keywords) {
        if (!source.has_key(keyword.key)) continue;
        marks.insert(keyword.key);
        if (checkForPresenceOfEqualSign(source, keyword.spelling))
            keyword.read(profile, {source, keyword.spelling});
        return KeywordOutcome::read;
    }
    if (!source.has_key("COMPDISTMATRIX")) return KeywordOutcome::not_mine;
    log_line_fault(source)
        << "Keyword \"CompDistMatrix\" is now obsolete. Please set this parameter directly throug "
           "the interface\n\n";
    return KeywordOutcome::read;
}

}  // namespace korv
