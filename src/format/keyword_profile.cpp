#include "format/keyword_profile.hpp"

#include <algorithm>
#include <array>

#include "core/conversions.hpp"
#include "core/text.hpp"
#include "format/key_values.hpp"

namespace korv {

namespace {

constexpr auto key_reporter = "ProfileSettings::read_profile_id_content()";
const ProfileSettings defaults;

/// The value of one key. Most bad values draw a warning, give the default and let the reading go on.
struct Value {
    ProfileSettings& profile;
    KeywordLexer& lexer;
    std::string_view reporter;

    bool warn(Message message) const {
        global_errors.report(Severity::warning, reporter, message);
        return true;
    }

    bool stop(Message message, Severity severity = Severity::warning) const {
        return refuse(reporter, message, severity);
    }

    bool count(int ProfileSettings::*member, Message missing, Message invalid) const {
        const std::optional<int> value = lexer.read_integer();
        if (!value || *value < 0) return stop(value ? invalid : missing, Severity::error);
        profile.*member = *value;
        return true;
    }

    bool flag(bool ProfileSettings::*member, Message missing, Message invalid,
              Severity if_missing = Severity::warning) const {
        const std::optional<int> value = lexer.read_integer();
        const bool valid = value == 0 || value == 1;
        profile.*member = valid ? value == 1 : defaults.*member;
        if (!value) return stop(missing, if_missing);
        return valid || warn(invalid);
    }

    bool tolerance(double ProfileSettings::*member, double lower_bound, Message invalid) const {
        const double value = string_to_double(lexer.read_token());
        const bool valid = value > lower_bound && value < 1.0;
        profile.*member = valid ? value : defaults.*member;
        return valid || stop(invalid);
    }

    /// The next word of the line in upper case, without the punctuation before it; empty when there is none.
    std::string read_word_value() const {
        for (lexer.skip_punctuation("#\n"); lexer.peek() == '#'; lexer.skip_punctuation("#\n"))
            lexer.read_line();
        return to_upper(lexer.read_token());
    }

    /// The number must follow the equals sign without a blank. A character in its place is dropped.
    std::optional<int> read_int_value() const {
        while (lexer.accept('\t')) {
        }
        if (is_digit(lexer.peek())) return lexer.read_integer();
        lexer.advance();
        return {};
    }

    std::optional<char> read_char_value() const {
        lexer.skip_blanks();
        const std::string_view text = lexer.rest();
        const auto accept_quote = [&] { return lexer.accept('"') || lexer.accept('\''); };
        if (!accept_quote() || text.size() < 3 || !contains("\"'", text[2])) return {};
        lexer.advance();
        lexer.advance();
        return text[1];
    }
};

bool read_Title(const Value& value) {
    const auto title = value.lexer.get_qstring();
    if (title) value.profile.Title = *title;
    return title || value.stop(Message::unreadable_title, Severity::error);
}

bool read_NbSamples(const Value& value) {
    return value.count(&ProfileSettings::NbSamples, Message::missing_nb_samples, Message::invalid_nb_samples);
}

bool read_NbGroups(const Value& value) {
    return value.count(&ProfileSettings::NbGroups, Message::missing_nb_groups, Message::invalid_nb_groups);
}

bool read_NbLoci(const Value& value) {
    constexpr int most_loci = 10;
    const std::optional<int> count = value.read_int_value();
    const bool valid = count && *count <= most_loci;
    ProfileSettings& profile = value.profile;
    profile.NbLoci = valid ? *count : defaults.NbLoci;
    if (std::ssize(profile.LociLabels) != profile.NbLoci) profile.LociLabels.clear();
    return valid || value.warn(Message::invalid_nb_loci);
}

bool read_GenotypicData(const Value& value) {
    return value.flag(&ProfileSettings::GenotypicData, Message::missing_genotypic_data,
                      Message::invalid_genotypic_data);
}

bool read_DataType(const Value& value) {
    const std::string word = to_upper(value.lexer.get_qstring().value_or(""));
    const std::optional<DataType> type = named_data_type([&](std::string_view name) { return word == name; });
    value.profile.DataType = type.value_or(defaults.DataType);
    return type || value.warn(Message::invalid_data_type_value);
}

std::optional<char> separator_of(std::string_view word) {
    if (word.size() == 1) return contains(",/:;|", word) ? std::optional(word.front()) : std::nullopt;
    if (mentions(word, "TAB")) return '\t';
    if (mentions(word, "WHITESPACE")) return ' ';
    if (mentions(word, "NONE") || mentions(word, "\\0")) return no_separator;
    constexpr int unknown_line = -1;
    LineSource line(word, unknown_line);
    line.next();
    const std::string_view text = readStringContent(line, "LocusSeparator").text;
    return text.size() == 1 ? std::optional(text.front()) : std::nullopt;
}

bool read_LocusSeparator(const Value& value) {
    KeywordLexer& lexer = value.lexer;
    for (lexer.skip_blanks(); lexer.accept('\n');) lexer.skip_blanks();
    const std::optional<char> separator = separator_of(lexer.read_token(""));
    value.profile.LocusSeparator = separator.value_or(defaults.LocusSeparator);
    return separator || value.warn(Message::invalid_locus_separator);
}

/// The labels stand on the keyword's line. Those beyond NbLoci are dropped.
bool read_LociLabels(const Value& value) {
    std::vector<std::string>& labels = value.profile.LociLabels;
    labels.clear();
    value.lexer.read_until('{');
    if (value.profile.NbLoci == 0) return true;
    while (std::ssize(labels) < value.profile.NbLoci) {
        if (labels.emplace_back(value.lexer.read_token("#}")).empty()) {
            labels.clear();
            return value.stop(Message::missing_loci_labels, Severity::error);
        }
    }
    value.lexer.read_until('}');
    return true;
}

bool read_UsedHaplList(const Value& value) {
    const auto name = value.lexer.get_qstring();
    value.profile.UsedHaplList = name.value_or(defaults.UsedHaplList);
    return name || value.stop(Message::missing_used_hapl_list);
}

bool read_MissingData(const Value& value) {
    const std::optional<char> symbol = value.read_char_value();
    value.profile.MissingData = symbol.value_or(defaults.MissingData);
    return symbol || value.warn(Message::missing_missing_data);
}

/// Checked only: both listings are read alike.
bool read_LocusListing(const Value& value) {
    const std::string word = value.read_word_value();
    return word == "TABLE" || word == "ONE_BY_ONE" ||
           value.warn(word.empty() ? Message::missing_locus_listing : Message::invalid_locus_listing);
}

bool read_IndividualLevel(const Value& value) {
    return value.flag(&ProfileSettings::IndividualLevel, Message::missing_individual_level,
                      Message::invalid_individual_level, Severity::error);
}

bool read_Interleave(const Value& value) {
    return value.flag(&ProfileSettings::Interleave, Message::missing_interleave, Message::invalid_interleave);
}

bool read_Frequency(const Value& value) {
    const std::string word = value.read_word_value();
    value.profile.Frequency = word == "REL" ? FrequencyKind::relative : FrequencyKind::absolute;
    if (word.empty()) return value.stop(Message::invalid_frequency);
    return word == "ABS" || word == "REL" || value.warn(Message::invalid_frequency);
}

bool read_GameticPhase(const Value& value) {
    return value.flag(&ProfileSettings::GameticPhase, Message::missing_gametic_phase,
                      Message::invalid_gametic_phase);
}

bool read_RecessiveData(const Value& value) {
    const std::string_view word = value.lexer.read_token();
    value.profile.RecessiveData = word == "YES" || word == "yes" || word == "Y" || word == "y" || word == "1";
    return true;
}

bool read_RecessiveAllele(const Value& value) {
    ProfileSettings& profile = value.profile;
    profile.RecessiveAllele = value.lexer.get_qstring().value_or("");
    if (!contains(profile.RecessiveAllele, ' ')) return true;
    profile.RecessiveAllele = defaults.RecessiveAllele;
    profile.RecessiveData = false;
    return value.warn(Message::invalid_recessive_allele);
}

bool read_freq_threshold(const Value& value) {
    return value.tolerance(&ProfileSettings::FrequencyThreshold, 1e-16, Message::invalid_frequency_threshold);
}

bool read_eps_val(const Value& value) {
    return value.tolerance(&ProfileSettings::EpsilonValue, 0.0, Message::invalid_epsilon);
}

struct Key {
    std::string_view key;
    bool (*read)(const Value&);
    const char* reporter;
    bool allowed_in_samples = false;
};

constexpr std::array keys{
    Key{"title", read_Title, key_reporter},
    Key{"nbsamples", read_NbSamples, key_reporter},
    Key{"nbgroups", read_NbGroups, key_reporter},
    Key{"nbloci", read_NbLoci, "ProfileSettings::read_NbLoci()", true},
    Key{"genotypicdata", read_GenotypicData, "ProfileSettings::read_GenotypicData()", true},
    Key{"datatype", read_DataType, "ProfileSettings::read_DataType()", true},
    Key{"locusseparator", read_LocusSeparator, "ProfileSettings::read_LocusSeparator()", true},
    Key{"locilabels", read_LociLabels, "ProfileSettings::read_LociLabels()", true},
    Key{"usedhapllist", read_UsedHaplList, "    ProfileSettings::read_UsedHaplList()", true},
    Key{"missingdata", read_MissingData, "ProfileSettings::read_MissingData()", true},
    Key{"locuslisting", read_LocusListing, "ProfileSettings::read_LocusListing()", true},
    Key{"individuallevel", read_IndividualLevel, "ProfileSettings::read_IndividualLevel()", true},
    Key{"interleave", read_Interleave, "ProfileSettings::read_Interleave()", true},
    Key{"frequency", read_Frequency, "ProfileSettings::read_Frequency()", true},
    Key{"gameticphase", read_GameticPhase, "ProfileSettings::read_GameticPhase()", true},
    Key{"recessivedata", read_RecessiveData, "ProfileSettings::read_RecessiveData()"},
    Key{"recessiveallele", read_RecessiveAllele, "ProfileSettings::read_RecessiveAllele()"},
    Key{"frequencythreshold", read_freq_threshold, "ProfileSettings::read_freq_threshold()"},
    Key{"epsilonvalue", read_eps_val, "ProfileSettings::read_eps_val"},
};

}  // namespace

bool get_profile_settings(ProfileSettings& profile, KeywordLexer& lexer) {
    lexer.skip_comments();
    if (!lexer.position_after("profile")) return false;
    lexer.skip_comments();
    while (const auto key = lexer.get_keyword()) {
        if (!find_keyword(*key) || !read_profile_id_content(profile, lexer, *key)) {
            return refuse("ProfileSettings::get_profile_settings(ifstream& ifs",
                          Message::invalid_profile_keyword);
        }
    }
    return true;
}

bool read_profile_id_content(ProfileSettings& profile, KeywordLexer& lexer, std::string_view key) {
    const auto row = std::ranges::find(keys, key, &Key::key);
    if (row == keys.end()) return refuse(key_reporter, Message::invalid_profile_keyword);
    return row->read({profile, lexer, row->reporter});
}

KeywordOutcome read_sample_profile_key(ProfileSettings& profile, KeywordLexer& lexer, std::string_view key) {
    const auto row = std::ranges::find(keys, key, &Key::key);
    if (row == keys.end() || !row->allowed_in_samples) return KeywordOutcome::not_mine;
    return read_profile_id_content(profile, lexer, key) ? KeywordOutcome::read : KeywordOutcome::failed;
}

}  // namespace korv
