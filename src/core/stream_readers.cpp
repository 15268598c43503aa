#include "core/stream_readers.hpp"

#include <istream>
#include <optional>
#include <string_view>

#include "core/text.hpp"

namespace korv {
namespace {

using namespace std::string_view_literals;

std::optional<char> next_character(std::istream& in) {
    char character = 0;
    if (!in.get(character)) return std::nullopt;
    if (character == '\r' && in.peek() == '\n') in.get(character);
    return character;
}

void skip(std::istream& in, std::string_view skipped) {
    while (const auto character = next_character(in)) {
        if (!contains(skipped, *character)) {
            in.unget();
            return;
        }
    }
}

/// Appends characters up to one of the endings, and returns that ending.
std::optional<char> append_until(std::istream& in, std::string_view endings, std::string& text) {
    while (const auto character = next_character(in)) {
        if (contains(endings, *character)) return character;
        if (*character != '\0') text += *character;
    }
    return std::nullopt;
}

std::string read_up_to(std::istream& in, std::string_view endings) {
    std::string text;
    append_until(in, endings, text);
    return text;
}

}  // namespace

std::string read_word(std::istream& in) {
    skip(in, " \t\n");
    return read_up_to(in, " \t\n");
}

std::string read_until(std::istream& in, char delimiter) {
    return read_up_to(in, std::string{delimiter, '\n', '\0', '\xFF'});
}

std::string read_to_blank(std::istream& in) {
    return read_up_to(in, " \t\n\0\xFF"sv);
}

std::string read_line(std::istream& in) {
    std::string line;
    std::getline(in, line);
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

std::string read_token(std::istream& in) {
    skip(in, " \t");
    std::string token;
    if (append_until(in, " \r\n\xFF", token) == '\n') in.unget();
    return token;
}

bool read_quoted(std::istream& in, std::string& text) {
    std::string skipped;
    if (next_character(in) != '"' && append_until(in, "\"\n", skipped) != '"') return false;
    return append_until(in, "\"\n", text) != '\n';
}

}  // namespace korv
