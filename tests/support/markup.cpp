#include "support/markup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/text.hpp"

namespace korv::test {
namespace {

constexpr auto npos = std::string_view::npos;

struct Entity {
    std::string_view spelling;
    char character;
};

constexpr Entity entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};

const Entity* entity_at(std::string_view text) {
    for (const Entity& entity : entities) {
        if (text.starts_with(entity.spelling)) return &entity;
    }
    return nullptr;
}

struct Reference {
    char32_t character;
    std::size_t length;
};

bool is_xml_character(char32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xd7ff) ||
           (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
}

/// A character reference, "&#xE9;" or "&#233;", at the start of the text.
std::optional<Reference> reference_at(std::string_view text) {
    if (!text.starts_with("&#")) return std::nullopt;
    const bool hexadecimal = text.substr(2).starts_with('x');
    const std::size_t digits = hexadecimal ? 3 : 2;
    const std::size_t end = text.find(';', digits);
    if (end == npos || end == digits) return std::nullopt;
    std::uint32_t code = 0;
    const auto [last, error] =
        std::from_chars(text.data() + digits, text.data() + end, code, hexadecimal ? 16 : 10);
    if (error != std::errc() || last != text.data() + end || !is_xml_character(code)) return std::nullopt;
    return Reference{code, end + 1};
}

std::string utf8(char32_t c) {
    constexpr unsigned char leads[] = {0x00, 0xc0, 0xe0, 0xf0};
    const int trailing = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    std::string bytes(1, static_cast<char>(leads[trailing] | c >> 6 * trailing));
    for (int i = trailing - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | (c >> 6 * i & 0x3f));
    return bytes;
}

/// The XML form is written in ASCII alone, so a byte outside it is a fault even where the encoding allows it.
bool is_character_data(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool control = static_cast<unsigned char>(text[i]) < ' ' && !contains("\t\n\r", text[i]);
        const bool ascii = static_cast<unsigned char>(text[i]) < 0x80;
        const bool bad_entity = text[i] == '&' && !entity_at(text.substr(i)) && !reference_at(text.substr(i));
        if (control || !ascii || text[i] == '<' || bad_entity) return false;
    }
    return !contains(text, "]]>");
}

bool is_name(std::string_view text) {
    const auto is_name_character = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; };
    return !text.empty() && !std::isdigit(text[0]) && std::ranges::all_of(text, is_name_character);
}

/// For the inside of an opening tag: a name, then any number of ` name="value"`.
bool is_opening_tag(std::string_view tag) {
    if (!is_name(before(tag, ' '))) return false;
    tag.remove_prefix(before(tag, ' ').size());
    while (!tag.empty()) {
        const std::size_t equals = tag.find("=\"");
        const std::size_t end = equals == npos ? npos : tag.find('"', equals + 2);
        if (end == npos || tag[0] != ' ' || !is_name(tag.substr(1, equals - 1))) return false;
        if (!is_character_data(tag.substr(equals + 2, end - equals - 2))) return false;
        tag.remove_prefix(end + 1);
    }
    return true;
}

std::string decode_link(std::string_view link) {
    std::string text;
    for (std::size_t i = 0; i < link.size(); ++i) {
        if (link[i] == '%') {
            text += static_cast<char>(std::stoi(std::string(link.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            text += link[i];
        }
    }
    return text;
}

/// Takes the text up to the end of its first number off it. Digits inside a word ("Pop1") are no number.
std::optional<double> pop_number(std::string_view& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool in_word = i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1]));
        if (in_word || !contains("-0123456789", text[i])) continue;
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        if (error != std::errc()) continue;
        text.remove_prefix(end - text.data());
        return value;
    }
    return std::nullopt;
}

}  // namespace

std::string xml_fault(std::string_view document) {
    const auto fault = [&](const char* what) {
        return what + (" at: " + std::string(document.substr(0, 120)));
    };
    if (!document.starts_with("<?xml ")) return fault("no declaration");
    std::vector<std::string_view> open;
    int roots = 0;
    while (!trim(document).empty()) {
        const std::string_view text = before(document, '<');
        if (!is_character_data(text)) return fault("bad character or entity");
        if (open.size() < 2 && !trim(text).empty()) return fault("text outside the elements");
        document.remove_prefix(text.size());
        const std::size_t end = document.find('>');
        if (end == npos) return fault("unfinished tag");

        const std::string_view tag = document.substr(1, end - 1);
        if (tag.starts_with('?') || tag.starts_with("!--")) {
            if (roots > 0) return fault("second head");
        } else if (tag.starts_with('/')) {
            if (open.empty() || open.back() != tag.substr(1)) return fault("mismatched closing tag");
            open.pop_back();
        } else {
            if (!is_opening_tag(tag)) return fault("bad tag");
            if (open.size() == 2) return fault("nested element");
            roots += open.empty();
            open.push_back(before(tag, ' '));
        }
        document.remove_prefix(end + 1);
    }
    return open.empty() && roots == 1 ? "" : fault("not one closed root");
}

std::vector<std::string> dead_links(std::string_view tree_script, std::string_view document) {
    std::vector<std::string> dead;
    while (!tree_script.empty()) {
        std::string_view line = pop_line(tree_script);
        if (!line.ends_with("\"))")) continue;
        line.remove_suffix(3);
        const std::string_view link = line.substr(line.rfind('"') + 1);
        if (!contains(link, '#')) continue;
        if (!contains(document, "<A NAME=\"" + decode_link(after(link, '#')) + "\">"))
            dead.emplace_back(link);
    }
    return dead;
}

std::string visible_text(std::string_view document) {
    std::string text;
    while (!document.empty()) {
        std::size_t length = 1;
        if (document[0] == '<') {
            length = std::min(before(document, '>').size() + 1, document.size());
        } else if (const Entity* entity = document[0] == '&' ? entity_at(document) : nullptr) {
            text += entity->character;
            length = entity->spelling.size();
        } else if (const auto reference = reference_at(document)) {
            text += utf8(reference->character);
            length = reference->length;
        } else {
            text += document[0];
        }
        document.remove_prefix(length);
    }
    return text;
}

std::string_view text_after(std::string_view text, std::string_view label) {
    const std::size_t position = text.find(label);
    if (position != npos) return text.substr(position + label.size());
    ADD_FAILURE() << "No \"" << label << "\" in:\n" << text;
    return {};
}

std::vector<double> numbers_after(std::string_view text, std::string_view label) {
    std::string_view line = before(text_after(text, label), '\n');
    std::vector<double> numbers;
    while (const auto number = pop_number(line)) numbers.push_back(*number);
    return numbers;
}

double number_after(std::string_view text, std::string_view label) {
    std::string_view rest = text_after(text, label);
    const auto number = pop_number(rest);
    EXPECT_TRUE(number) << "No number after \"" << label << '"';
    return number.value_or(std::nan(""));
}

int count_occurrences(std::string_view text, std::string_view pattern) {
    int count = 0;
    for (auto at = text.find(pattern); at != npos; at = text.find(pattern, at + pattern.size())) ++count;
    return count;
}

}  // namespace korv::test
