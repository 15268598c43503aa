#include "format/line_source.hpp"

#include <algorithm>

#include "core/text.hpp"

namespace korv {

namespace {

/// Whether the word stands, in any case, at one of the places of the character `first`.
bool stands_at(std::string_view text, std::string_view word, char first) {
    const auto upper = [](char c) { return to_upper(c); };
    for (auto at = text.find(first); at != text.npos; at = text.find(first, at + 1)) {
        if (std::ranges::equal(text.substr(at, word.size()), word, {}, upper)) return true;
    }
    return false;
}

}  // namespace

bool mentions(std::string_view text, std::string_view word) {
    // Every data line is searched for section words, so only the places of the first letter are looked at.
    const char first = word.front();
    const char lower = to_lower(first);
    return stands_at(text, word, first) || (lower != first && stands_at(text, word, lower));
}

std::string outside_quotes(std::string_view line) {
    std::string result(line);
    char open_quote = 0;
    for (char& c : result) {
        if (open_quote == 0) {
            if (c == '"' || c == '\'') open_quote = c;
        } else if (c == open_quote) {
            open_quote = 0;
        } else {
            c = ' ';
        }
    }
    return result;
}

std::string_view pop_field(std::string_view& text) {
    const std::string_view field = pop_word(text);
    text = trim(text);
    return field;
}

bool LineSource::next() {
    unquoted_.reset();
    line_ = {};
    if (rest_.empty()) return false;
    line_ = pop_line(rest_);
    ++number_;
    return true;
}

const std::string& LineSource::unquoted() const {
    if (!unquoted_) unquoted_ = outside_quotes(line_);
    return *unquoted_;
}

}  // namespace korv
