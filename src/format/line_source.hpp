#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.hpp"

namespace korv {

/// Whether the upper-case `word` stands anywhere in `text`, in any case.
bool mentions(std::string_view text, std::string_view word);

/// The line with everything between quotes blanked out, so that a name is never taken for a keyword.
std::string outside_quotes(std::string_view line);

/// Takes the next blank-separated field off `text`, and trims what is left; empty when there is none.
std::string_view pop_field(std::string_view& text);

/// The lines of a cleaned text (see `ProjectText`): no comments, tabs, carriage returns or trailing blanks.
/// The text must outlive the source.
class LineSource {
public:
    /// The user's text ends at `last_line`: the empty lines that a cleaned copy ends with stand for the read
    /// that meets the end of the file, so they all bear the number after it.
    explicit LineSource(std::string_view text, int first_line = 1,
                        int last_line = std::numeric_limits<int>::max() - 1)
        : rest_(text), number_(first_line - 1), last_line_(last_line) {}

    /// Moves to the next line. At the end of the text the line is empty and the result is false.
    bool next();

    std::string_view line() const { return line_; }
    /// The number of the current line, from 1, as the user counts the lines of the file.
    int number() const { return std::min(number_, last_line_ + 1); }

    /// Whether the upper-case `key` stands in the line outside quotes, in any case.
    bool has_key(std::string_view key) const { return mentions(unquoted(), key); }

    /// Whether the line holds the word EXTERN, in capitals and outside quotes.
    bool is_extern() const { return contains(unquoted(), "EXTERN"); }

    /// The line with its quoted texts blanked out; positions are those of `line`.
    const std::string& unquoted() const;

private:
    std::string_view rest_;
    std::string_view line_;
    int number_;
    int last_line_;
    mutable std::optional<std::string> unquoted_;  // made on demand: data lines never need it
};

}  // namespace korv
