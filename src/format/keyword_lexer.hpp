#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/text.hpp"

namespace korv {

constexpr bool is_alphanumeric(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// Whether the lower-case word is a keyword of any section.
bool find_keyword(std::string_view key);

/// Whether the text begins with a digit, perhaps after a sign or a decimal point.
bool begins_number(std::string_view text);

/// The word without whatever follows its last digit.
std::string_view numeric_part(std::string_view word);

/// A project file, raw or cleaned, as a stream of keywords and values. A value need not stand on the line of
/// its keyword. The text must outlive the lexer and the views that it returns.
class KeywordLexer {
public:
    explicit KeywordLexer(std::string_view text) : rest_(text), last_line_ends_(text.ends_with('\n')) {}

    std::string_view rest() const { return rest_; }
    bool at_end() const { return rest_.empty(); }
    /// The next character; a line feed at the end of the text.
    char peek() const { return at_end() ? '\n' : rest_.front(); }
    void advance() { take(1); }
    /// Takes the next character if it is `c`.
    bool accept(char c);

    /// Skips the white space of the current line.
    void skip_blanks();
    /// Skips white space, line ends and comments. False at the end of the text.
    bool skip_space();
    /// `skip_space`, and whether what follows can begin a keyword, a value or a header, or close a block.
    /// Any other character is reported and dropped.
    bool skip_comments();
    /// Whether only blanks or a comment are left on the line, which is then dropped.
    bool is_end_of_line();
    /// Skips to the next letter, digit or one of `stops`, which is left unread.
    void skip_punctuation(std::string_view stops);

    /// The text up to `delimiter` or the end of the line; either is consumed.
    std::string_view read_until(char delimiter);
    std::string_view read_line() { return read_until('\n'); }
    /// The next word of the line, up to white space or one of `stops`; empty at the end of the line.
    std::string_view read_token(std::string_view stops = "#");
    /// The next text in double quotes on this line, or on the next one when this one has just ended.
    std::optional<std::string_view> read_quoted();
    /// The data that are left on the line. A closing brace ends them, and stays unread.
    std::string_view read_data_line();
    /// An integer, on this line or a later one.
    std::optional<int> read_integer();

    /// The next key in lower case, with its equals sign consumed; nothing where the section ends.
    std::optional<std::string> get_keyword();
    /// A text in double quotes, a character in single quotes, or a word that begins with a letter or digit.
    std::optional<std::string_view> get_qstring();
    /// `get_qstring`, without the first and last characters of a word that holds a quote.
    std::optional<std::string_view> get_file_name();
    /// Whether the next value, which is consumed, is EXTERN in any case.
    bool get_extern();

    /// Moves behind the header of the section with this lower-case name.
    bool position_after(std::string_view section);

private:
    std::string_view take(std::size_t length);

    std::string_view rest_;
    bool last_line_ends_;
};

}  // namespace korv
