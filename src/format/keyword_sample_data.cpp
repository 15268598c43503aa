#include "format/keyword_sample_data.hpp"

#include <cmath>
#include <utility>

#include "format/keyword_haplotypes.hpp"

namespace korv {

namespace {

constexpr auto gametic = "Population::read_gametic_data()";
constexpr auto genotypic = "Population::read_genotypic_data()";

std::optional<SampleBuilder::Count> read_frequency(const SampleBuilder& sample, KeywordLexer& lexer) {
    return sample.parse_count(numeric_part(lexer.read_token("}")));
}

/// Reads the definition that follows a frequency, which a defined haplotype may only repeat.
bool define(HaploDef& haplotype, KeywordLexer& lexer, const ProfileSettings& profile) {
    const bool repeated = !haplotype.definition.empty();
    if (repeated) {
        global_errors.report(Severity::warning, gametic + (",  " + haplotype.name) + " : ",
                             Message::data_already_defined);
    }
    auto definition = read_definition(lexer, profile);
    if (!definition) return false;
    if (repeated && *definition != haplotype.definition)
        return refuse(gametic, Message::haplotype_already_defined);
    haplotype.definition = std::move(*definition);
    return true;
}

bool read_haplotype_entry(SampleBuilder& sample, KeywordLexer& lexer, Haplo_DB& haplotypes) {
    const std::string_view id = lexer.read_token();
    HaploDef* const known = haplotypes.find(id);
    HaploDef& haplotype = known ? *known : haplotypes.add(std::string(id));

    // Whatever stands between the identifier and the number is passed over.
    while (lexer.peek() != '\n' && !begins_number(lexer.rest())) lexer.advance();
    const auto count = read_frequency(sample, lexer);
    if (!count) return refuse(gametic, Message::unreadable_haplotype_frequency);

    if (!lexer.is_end_of_line() && lexer.peek() != '}') {
        if (!define(haplotype, lexer, sample.profile())) return false;
    } else if (haplotype.definition.empty() && sample.profile().DataType != DataType::frequency) {
        return refuse(gametic + (" (Hapl " + haplotype.name) + ')', Message::missing_haplotype_definition);
    }
    sample.add_haplotype(haplotype, *count);
    return true;
}

/// The identifier, the count and the first gamete may each begin a line; the second gamete does.
bool read_individual(SampleBuilder& sample, KeywordLexer& lexer) {
    const std::string_view id = lexer.read_token();
    lexer.skip_space();
    const auto count = read_frequency(sample, lexer);
    if (!count || count->value == 0.0) return refuse(genotypic, Message::unreadable_genotype_frequency);

    lexer.accept('\n');
    const char separator = sample.profile().LocusSeparator;
    std::string first = allele_text(lexer.read_data_line(), separator);
    if (first.empty()) return refuse(genotypic, Message::unreadable_genotype_data);
    if (!KeywordLexer(lexer).skip_space()) return refuse(genotypic, Message::error_reading_genotypic_data);
    std::string second = allele_text(lexer.read_data_line(), separator);
    if (count_loci(first, separator) != count_loci(second, separator)) {
        return refuse(genotypic, Message::phenotypes_differ_in_loci);
    }
    // Only whole individuals make up the sample size, but the entry keeps its fraction.
    const SampleBuilder::Count whole{count->frequency, std::trunc(count->value)};
    sample.add_phenotype(std::string(id), whole, std::move(first), std::move(second)).count = count->value;
    return true;
}

}  // namespace

std::optional<Population> read_gametic_data(SampleBuilder sample, KeywordLexer& lexer, bool is_extern,
                                            Haplo_DB& haplotypes) {
    while (lexer.skip_space() && lexer.peek() != '}') {
        if (!read_haplotype_entry(sample, lexer, haplotypes)) return {};
    }
    if (lexer.accept('}') || is_extern) return sample.finish(gametic);
    current_message_stream() << " ** read gametic data1_l_172:the character is not the expected one c:\n\n";
    refuse(gametic, Message::invalid_character);
    return {};
}

std::optional<Population> read_genotypic_data(SampleBuilder sample, KeywordLexer& lexer, bool is_extern) {
    while (lexer.skip_space() && lexer.peek() != '}') {
        if (!read_individual(sample, lexer)) return {};
    }
    if (lexer.accept('}') || is_extern) return sample.finish(genotypic);
    refuse(genotypic, Message::missing_sample_closing_brace);
    return {};
}

}  // namespace korv
