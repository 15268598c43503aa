#include "report/escape.hpp"

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "core/number_format.hpp"
#include "core/paths.hpp"
#include "core/text.hpp"
#include "report/character_references.hpp"

namespace korv {
namespace {

const int xml_mark = std::ios_base::xalloc();

/// Empty for a character that stands for itself.
std::string_view text_substitute(char character) {
    if (character == '&') return "&amp;";
    if (character == '<') return "&lt;";
    if (character == '>') return "&gt;";
    // XML has no spelling for the other control characters.
    const bool control = static_cast<unsigned char>(character) < ' ';
    return control && !contains("\t\n\r", character) ? "?" : "";
}

std::string_view attribute_substitute(char character) {
    if (character == '"') return "&quot;";
    return character == '\n' || character == '\r' ? " " : text_substitute(character);
}

std::string_view label_substitute(char character) {
    return character == '\\' ? "\\\\" : attribute_substitute(character);
}

/// Hands the escaped text to `write` in pieces that are as long as possible.
void escape(std::string_view text, auto substitute_of, auto write) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view substitute = substitute_of(text[i]);
        if (substitute.empty()) continue;
        write(text.substr(written, i - written));
        write(substitute);
        written = i + 1;
    }
    write(text.substr(written));
}

std::string escaped_copy(std::string_view text, auto substitute_of) {
    std::string copy;
    escape(text, substitute_of, [&](std::string_view piece) { copy += piece; });
    return copy;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, EscapedText text) {
    const std::int64_t width = std::max<std::int64_t>(text.width, out.width(0));
    const std::int64_t length = out.iword(xml_mark) ? xml_length(text.text) : std::ssize(text.text);
    const Rule padding = rule(out.fill(), width - length);
    const bool left = text.force_left || (out.flags() & std::ios::adjustfield) == std::ios::left;
    if (!left) out << padding;
    escape(
        text.text, [](char character) { return text_substitute(character); },
        [&](std::string_view piece) { out.write(piece.data(), std::ssize(piece)); });
    return left ? out << padding : out;
}

void count_xml_characters(std::ostream& stream) {
    stream.iword(xml_mark) = 1;
}

std::string escape_attribute(std::string_view text) {
    return escaped_copy(text, attribute_substitute);
}

std::string escape_label(std::string_view text) {
    return escaped_copy(text, label_substitute);
}

std::string encode_link(std::string_view path) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string link;
    for (const char character : backslash_to_slash(path)) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte > ' ' && byte < 0x7f && !contains("\"#%&'<>?", character)) {
            link += character;
        } else {
            link += {'%', digits[byte / 16], digits[byte % 16]};
        }
    }
    return link;
}

}  // namespace korv
