#include "format/keyword_haplotypes.hpp"

#include <utility>

#include "format/keyword_profile.hpp"
#include "format/sample_builder.hpp"

namespace korv {

namespace {

constexpr auto key_reporter = "Haplo_DB::read_id_content()";

/// Reads entries up to the first thing that is no identifier.
bool read_haplotype(Haplo_DB& haplotypes, KeywordLexer& lexer, const ProfileSettings& profile) {
    while (true) {
        lexer.skip_comments();
        const auto id = lexer.get_qstring();
        if (!id) return true;
        const auto refuse_entry = [&](Message message) {
            return refuse("Haplo_DB::read_haplotype() (" + std::string(*id) + ')', message);
        };
        if (haplotypes.find(*id)) return refuse_entry(Message::haplotype_already_defined);
        if (lexer.is_end_of_line() || lexer.peek() == '}')
            return refuse_entry(Message::missing_haplotype_data);
        auto definition = read_definition(lexer, profile);
        if (!definition) return refuse("Haplo_DB::read_haplotype()", Message::unreadable_haplotype_data);
        haplotypes.add(std::string(*id), std::move(*definition));
    }
}

bool read_external_list(Haplo_DB& haplotypes, KeywordLexer& lexer, const ProfileSettings& profile,
                        const ProjectText& file) {
    if (!lexer.get_extern()) return refuse(key_reporter, Message::invalid_hapl_list_keyword);
    const auto name = lexer.get_qstring();
    if (!name) return true;
    global_errors.report(Severity::info, key_reporter, Message::reading_external_haplotypes);
    const auto text = file.read_external(*name, DataBlock::haplotype_list);
    if (!text) return refuse(key_reporter, Message::cannot_open_haplotype_file);
    KeywordLexer entries(*text);
    return read_haplotype(haplotypes, entries, profile) ||
           refuse(key_reporter, Message::error_reading_haplotype_file);
}

bool read_id_content(Haplo_DB& haplotypes, KeywordLexer& lexer, std::string_view key,
                     ProfileSettings& profile, const ProjectText& file) {
    if (key == "hapllistname") {
        const auto name = lexer.get_qstring();
        if (name) haplotypes.HaplListName = *name;
        return name || refuse(key_reporter, Message::bad_hapl_list_name);
    }
    if (key != "hapllist") {
        return read_profile_id_content(profile, lexer, key) ||
               refuse(key_reporter, Message::invalid_haplotype_section_keyword, Severity::warning);
    }
    if (!lexer.skip_space()) return false;
    if (is_alphanumeric(lexer.peek())) return read_external_list(haplotypes, lexer, profile, file);
    if (!lexer.accept('{')) return refuse(key_reporter, Message::missing_hapl_list_braces);
    if (!read_haplotype(haplotypes, lexer, profile))
        return refuse(key_reporter, Message::error_reading_haplotype_list);
    lexer.accept('}');
    return true;
}

}  // namespace

bool get_settings(Haplo_DB& haplotypes, KeywordLexer& lexer, ProfileSettings profile,
                  const ProjectText& file) {
    haplotypes.truncate(0);
    while (const auto key = lexer.get_keyword()) {
        if (!find_keyword(*key) || !read_id_content(haplotypes, lexer, *key, profile, file)) {
            return refuse("Haplo_DB::get_settings(ifstream& ifs)", Message::invalid_haplotype_section_keyword,
                          Severity::warning);
        }
    }
    return true;
}

std::optional<std::string> read_definition(KeywordLexer& lexer, const ProfileSettings& profile) {
    if (profile.DataType == DataType::frequency) return "";
    return read_data(allele_text(lexer.read_data_line(), profile.LocusSeparator), profile);
}

}  // namespace korv
