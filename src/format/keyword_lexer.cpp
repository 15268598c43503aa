#include "format/keyword_lexer.hpp"

#include <algorithm>
#include <array>

#include "core/conversions.hpp"
#include "core/text.hpp"

namespace korv {

namespace {

constexpr std::array<std::string_view, 40> project_keywords{
    "recessiveallele",    "datatype",      "distmat",
    "distmatlabel",       "exthaplfile",   "frequency",
    "genotypicdata",      "group",         "gameticphase",
    "hapllabels",         "hapllistname",  "hapllist",
    "individuallevel",    "interleave",    "labelposition",
    "locilabels",         "locuslisting",  "locusseparator",
    "matrixname",         "matrixsize",    "matrixdata",
    "missingdata",        "nbgroups",      "nbloci",
    "nbsamples",          "sampledata",    "samplename",
    "samplesize",         "structurename", "title",
    "usedhapllist",       "recessivedata", "compdistmatrix",
    "frequencythreshold", "epsilonvalue",  "distmatmantel",
    "usedymatrixlabels",  "matrixnumber",  "ymatrix",
    "ymatrixlabels"};

constexpr std::string_view digits = "0123456789";

/// Control characters count as white space.
bool is_space(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
}

bool is_ascii(char c) {
    return static_cast<unsigned char>(c) < 128;
}

}  // namespace

bool find_keyword(std::string_view key) {
    return std::ranges::find(project_keywords, key) != project_keywords.end();
}

bool begins_number(std::string_view text) {
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    if (text.starts_with('.')) text.remove_prefix(1);
    return !text.empty() && is_digit(text.front());
}

std::string_view numeric_part(std::string_view word) {
    return word.substr(0, word.find_last_of(digits) + 1);
}

std::string_view KeywordLexer::take(std::size_t length) {
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(taken.size());
    return taken;
}

bool KeywordLexer::accept(char c) {
    if (!rest_.starts_with(c)) return false;
    advance();
    return true;
}

void KeywordLexer::skip_blanks() {
    while (peek() != '\n' && is_space(peek())) advance();
}

bool KeywordLexer::skip_space() {
    while (!at_end() && is_end_of_line()) {
    }
    return !at_end();
}

bool KeywordLexer::skip_comments() {
    // Bytes beyond ASCII, a byte-order mark above all, begin nothing.
    while (skip_space() && !is_ascii(peek())) advance();
    if (at_end()) return false;
    const char c = peek();
    if (is_alphanumeric(c) || contains("[}\"'", c)) return true;
    advance();
    current_message_stream() << " ** a_public::skip_comments_l_253:the character is not the expected one c:"
                             << c << '\n';
    return refuse(std::string("skip_comments(ifstream& ifs) (\"") + c + "\")", Message::invalid_character);
}

bool KeywordLexer::is_end_of_line() {
    skip_blanks();
    if (peek() != '\n' && peek() != '#') return false;
    read_line();
    return true;
}

void KeywordLexer::skip_punctuation(std::string_view stops) {
    while (!at_end() && !is_alphanumeric(peek()) && !contains(stops, peek())) advance();
}

std::string_view KeywordLexer::read_until(char delimiter) {
    const auto end = std::ranges::find_if(rest_, [=](char c) { return c == delimiter || c == '\n'; });
    std::string_view text = take(end - rest_.begin());
    if (peek() == '\n' && text.ends_with('\r')) text.remove_suffix(1);
    advance();
    return text;
}

std::string_view KeywordLexer::read_token(std::string_view stops) {
    skip_blanks();
    const auto end = std::ranges::find_if(rest_, [=](char c) { return is_space(c) || contains(stops, c); });
    return take(end - rest_.begin());
}

std::optional<std::string_view> KeywordLexer::read_quoted() {
    const auto up_to_quote = [this] { return take(rest_.find_first_of("\"\n")); };
    accept('\n');
    up_to_quote();
    if (!accept('"')) return {};
    const std::string_view text = up_to_quote();
    if (!accept('"')) return {};
    return text;
}

std::string_view KeywordLexer::read_data_line() {
    const auto end = std::ranges::find_if(rest_, [](char c) { return c == '\n' || c == '#' || c == '}'; });
    const std::string_view data = trim(take(end - rest_.begin()));
    is_end_of_line();
    return data;
}

std::optional<int> KeywordLexer::read_integer() {
    while (!at_end() && is_space(peek())) advance();
    const std::size_t sign = peek() == '-' || peek() == '+';
    return parse_int(take(rest_.find_first_not_of(digits, sign)));
}

std::optional<std::string> KeywordLexer::get_keyword() {
    for (; skip_comments() && peek() != '['; advance()) {
        if (!is_alphanumeric(peek())) continue;
        std::string_view key = read_until('=');
        return to_lower(pop_word(key));
    }
    return {};
}

std::optional<std::string_view> KeywordLexer::get_qstring() {
    skip_space();
    if (accept('"')) return read_until('"');
    if (accept('\'')) {
        const std::string_view character = read_until('\'');
        if (character.size() <= 1) return character;
        refuse("get_qstring(ifstream& ifs, my_string& s)", Message::unreadable_character);
        return {};
    }
    if (!is_alphanumeric(peek())) return {};
    return before(read_token("#}"), '/');
}

std::optional<std::string_view> KeywordLexer::get_file_name() {
    const std::optional<std::string_view> name = get_qstring();
    return name && contains(*name, '"') ? name->substr(1, name->size() - 2) : name;
}

bool KeywordLexer::get_extern() {
    return to_upper(get_qstring().value_or("")) == "EXTERN";
}

bool KeywordLexer::position_after(std::string_view section) {
    while (skip_comments()) {
        const bool header = accept('[');
        if (header && to_lower(read_until(']')) == section) return true;
        if (header || is_alphanumeric(peek())) {
            read_line();
        } else {
            advance();
        }
        if (at_end() && !last_line_ends_) {
            return refuse(header ? "position_after() (5)" : "position_after() (1)",
                          Message::section_not_found);
        }
    }
    return false;
}

}  // namespace korv
