#include "core/text.hpp"

#include <algorithm>

namespace korv {
namespace {

bool is_blank(char character) {
    return character == ' ' || character == '\t';
}

}  // namespace

std::string to_lower(std::string_view text) {
    std::string lower(text);
    for (char& character : lower) character = to_lower(character);
    return lower;
}

std::string to_upper(std::string_view text) {
    std::string upper(text);
    for (char& character : upper) character = to_upper(character);
    return upper;
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view white_space = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(white_space), text.size()));
    return text.substr(0, text.find_last_not_of(white_space) + 1);
}

std::string remove_blanks(std::string_view text) {
    std::string kept(text);
    std::erase_if(kept, is_blank);
    return kept;
}

std::string_view before(std::string_view text, char character) {
    return text.substr(0, text.find(character));
}

std::string_view after(std::string_view text, char character) {
    const std::size_t place = text.find(character);
    return place == std::string_view::npos ? text : text.substr(place + 1);
}

std::string_view pop_word(std::string_view& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), is_blank);
    const auto last = std::find_if(first, text.end(), is_blank);
    text = {last, text.end()};
    return {first, last};
}

std::string_view pop_line(std::string_view& text) {
    std::string_view line = before(text, '\n');
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

}  // namespace korv
