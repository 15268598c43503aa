#pragma once

// Texts are bytes: only the 26 ASCII letters have a case. A function that returns a view returns a piece
// of its argument, which must outlive it.

#include <string>
#include <string_view>

namespace korv {

/// An empty pattern is never found.
inline bool contains(std::string_view text, std::string_view pattern) {
    return !pattern.empty() && text.find(pattern) != std::string_view::npos;
}

inline bool contains(std::string_view text, char character) {
    return text.find(character) != std::string_view::npos;
}

constexpr bool is_digit(char character) {
    return character >= '0' && character <= '9';
}

constexpr char to_lower(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

constexpr char to_upper(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);

/// Without the blanks, tabs and line ends at both ends.
std::string_view trim(std::string_view text);

/// Without any blank or tab.
std::string remove_blanks(std::string_view text);

/// What stands before the first `character`; the whole text when there is none.
std::string_view before(std::string_view text, char character);

/// What stands after the first `character`; the whole text when there is none.
std::string_view after(std::string_view text, char character);

/// Takes the first word off the text, with the blanks and tabs before it. Empty when no word is left.
std::string_view pop_word(std::string_view& text);

/// Takes the first line off the text and returns it without its LF or CR LF. The last line needs no line
/// end: `while (!text.empty()) use(pop_line(text));` visits every line.
std::string_view pop_line(std::string_view& text);

}  // namespace korv
