#include "translate/foreign_text.hpp"

#include <algorithm>
#include <cctype>

#include "core/text.hpp"

namespace korv {

bool is_blank_line(std::string_view line) {
    return trim(line).empty();
}

std::string_view pop_filled_line(std::string_view& text) {
    while (!text.empty()) {
        if (const std::string_view line = pop_line(text); !is_blank_line(line)) return line;
    }
    return {};
}

std::vector<std::string_view> split_items(std::string_view line) {
    std::vector<std::string_view> items;
    for (auto item = pop_word(line); !item.empty(); item = pop_word(line)) items.push_back(item);
    return items;
}

std::string_view columns(std::string_view line, std::size_t start, std::size_t width) {
    return line.substr(std::min(start, line.size()), width);
}

std::string quotable(std::string_view text) {
    std::string safe(text);
    std::ranges::replace(safe, '"', ' ');
    std::ranges::replace(safe, '#', '_');
    return safe;
}

std::string block_text(std::string_view text) {
    std::string safe(text);
    // The keyword readers take a control character for a blank, and the line readers do not.
    const auto is_unsafe = [](unsigned char c) {
        return (std::iscntrl(c) && c != '\t') || contains("#\"{}", c);
    };
    std::ranges::replace_if(safe, is_unsafe, '_');
    return safe;
}

std::string single_item(std::string_view field, std::string_view if_blank) {
    const std::string_view item = trim(field);
    if (item.empty()) return std::string(if_blank);
    std::string safe = block_text(field);
    const auto start = safe.begin() + (item.data() - field.data());
    std::replace_if(
        start, start + std::ssize(item), [](unsigned char c) { return c <= ' '; }, '_');
    return safe;
}

std::string identifier(std::string_view field, std::string_view if_blank) {
    constexpr std::string_view keyword = "SAMPLENAME";
    std::string name = single_item(field, if_blank);
    const std::string upper = to_upper(name);
    // In a line of data, the name of a section ends the block, as the keyword does.
    for (const std::string_view section : {"[STRUCTURE]", "[MANTEL]"}) {
        for (auto at = upper.find(section); at != upper.npos; at = upper.find(section, at + 1))
            name[at] = '_';
    }
    std::string safe;
    std::size_t done = 0;
    for (auto at = upper.find(keyword); at != upper.npos; at = upper.find(keyword, done)) {
        const std::size_t gap = at + keyword.find("NAME");
        safe.append(name, done, gap - done).push_back('_');
        done = gap;
    }
    return safe.append(name, done);
}

std::string UniqueNames::claim(std::string name) {
    const std::string wanted(trim(name));
    if (taken_.insert(wanted).second) return name;
    // One counter for all names: no suffix is tried twice, however many names clash.
    do {
        const std::string suffix = '_' + std::to_string(++clashes_);
        name = wanted.substr(0, max_length_ - suffix.size()) + suffix;
    } while (!taken_.insert(name).second);
    return name;
}

}  // namespace korv
