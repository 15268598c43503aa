#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "format/line_source.hpp"

// The values of "keyword = value" lines. Each routine reports its faults under the keyword that it is given.

namespace korv {

/// The log, with the opening of a detail line about the current line written to it.
std::ostream& log_line_fault(const LineSource& source);

/// Whether the line has a keyword followed by an equals sign.
bool checkForPresenceOfEqualSign(const LineSource& source, std::string_view keyword);

/// The text after the first equals sign; the whole line when it has none.
std::string_view get_value(std::string_view line);

/// A quoted value. After a fault, `text` is what had been reached, which some keywords still use.
struct QuotedText {
    std::string_view text;
    enum class Fault { none, no_quote, not_closed } fault = Fault::none;

    explicit operator bool() const { return fault == Fault::none; }
};

/// The text between double quotes, or between single quotes when the value holds no double quote. Silent.
QuotedText quoted_text(std::string_view line);

QuotedText readStringContent(const LineSource& source, std::string_view keyword);

/// A number within the range of `int` that ends the line; an empty value is 0.
std::optional<double> read_number(const LineSource& source, std::string_view keyword);

/// Like `read_number`, for a number that cannot be negative; the fraction is dropped.
std::optional<int> read_count(const LineSource& source, std::string_view keyword);

/// The names in a list, up to a closing brace: quoted texts, and words that begin with a letter or digit.
std::vector<std::string_view> listed_names(std::string_view text);

}  // namespace korv
