#include "support/markup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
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

bool is_character_data(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool control = static_cast<unsigned char>(text[i]) < ' ' && !contains("\t\n\r", text[i]);
        if (control || text[i] == '<' || (text[i] == '&' && !entity_at(text.substr(i)))) return false;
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
