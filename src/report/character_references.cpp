#include "report/character_references.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "core/text.hpp"

namespace korv {
namespace {

/// The lead bytes of UTF-8 and the range of the byte that follows each. The narrower ranges rule out the
/// overlong forms (after E0 and F0), the surrogates (after ED) and what lies beyond U+10FFFF (after F4).
/// Any later byte lies in 80..BF. The Unicode Standard, table 3-7.
struct Lead {
    unsigned char first, last;
    int length;
    unsigned char low, high;
};

constexpr Lead leads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

struct Character {
    char32_t code;
    std::size_t length;
};

constexpr bool is_ascii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

/// The first byte from `from` on that is not ASCII, or the end.
std::size_t skip_ascii(std::string_view text, std::size_t from) {
    // Eight bytes at a time, as nearly all of a document is ASCII.
    constexpr std::uint64_t high_bits = 0x8080808080808080;
    for (std::uint64_t word; from + 8 <= text.size(); from += 8) {
        std::memcpy(&word, text.data() + from, 8);
        if (word & high_bits) break;
    }
    while (from < text.size() && is_ascii(text[from])) ++from;
    return from;
}

/// How the XML form reads the start of a text that is not empty. None when the text ends inside a UTF-8
/// character, whose next byte decides.
std::optional<Character> first_character(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const Character latin_1{byte(0), 1};
    const auto lead =
        std::ranges::find_if(leads, [&](const Lead& l) { return byte(0) >= l.first && byte(0) <= l.last; });
    if (lead == std::end(leads)) return latin_1;

    char32_t code = byte(0) & (0x7f >> lead->length);
    for (int i = 1; i < lead->length; ++i) {
        if (static_cast<std::size_t>(i) == text.size()) return std::nullopt;
        const bool in_range =
            i == 1 ? byte(i) >= lead->low && byte(i) <= lead->high : byte(i) >= 0x80 && byte(i) <= 0xbf;
        if (!in_range) return latin_1;
        code = code << 6 | (byte(i) & 0x3f);
    }
    return Character{code, static_cast<std::size_t>(lead->length)};
}

}  // namespace

std::int64_t xml_length(std::string_view text) {
    std::size_t i = skip_ascii(text, 0);
    auto length = static_cast<std::int64_t>(i);
    while (i < text.size()) {
        const auto character = first_character(text.substr(i));
        const std::size_t next = i + (character ? character->length : 1);
        i = skip_ascii(text, next);
        length += static_cast<std::int64_t>(1 + i - next);
    }
    return length;
}

CharacterReferences::CharacterReferences(std::streambuf* target) : target_(target), buffer_(8192) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

CharacterReferences::~CharacterReferences() {
    convert_buffer();
    for (const char* byte = pbase(); byte != pptr(); ++byte)
        write_reference(static_cast<unsigned char>(*byte));
}

CharacterReferences::int_type CharacterReferences::overflow(int_type character) {
    convert_buffer();
    if (character == traits_type::eof()) return traits_type::not_eof(character);
    // What stays in the buffer is shorter than a character, so there is room.
    *pptr() = traits_type::to_char_type(character);
    pbump(1);
    return failed_ ? traits_type::eof() : character;
}

int CharacterReferences::sync() {
    convert_buffer();
    return target_->pubsync() == 0 && !failed_ ? 0 : -1;
}

void CharacterReferences::convert_buffer() {
    const std::string_view text(pbase(), pptr() - pbase());
    std::size_t ascii_from = 0;
    std::size_t i = skip_ascii(text, 0);
    while (i < text.size()) {
        const auto character = first_character(text.substr(i));
        if (!character) break;
        write(text.substr(ascii_from, i - ascii_from));
        write_reference(character->code);
        ascii_from = i + character->length;
        i = skip_ascii(text, ascii_from);
    }
    write(text.substr(ascii_from, i - ascii_from));
    const std::size_t unfinished = text.size() - i;
    std::copy(text.end() - unfinished, text.end(), buffer_.begin());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(unfinished));
}

void CharacterReferences::write_reference(char32_t character) {
    // XML has no spelling for these two, as for most control characters.
    if (character == 0xfffe || character == 0xffff) return write("?");
    char reference[12] = "&#x";
    char* end =
        std::to_chars(reference + 3, std::end(reference), static_cast<std::uint32_t>(character), 16).ptr;
    std::transform(reference + 3, end, reference + 3, [](char digit) { return to_upper(digit); });
    *end++ = ';';
    write(std::string_view(reference, end));
}

void CharacterReferences::write(std::string_view text) {
    if (!text.empty() && target_->sputn(text.data(), std::ssize(text)) != std::ssize(text)) failed_ = true;
}

}  // namespace korv
