#pragma once

// Stream inserters for the columns of result tables:
//
//     out << padded("Mean", 8) << fixed(mean, 12, 5) << current(sd, 12) << '\n' << rule('-', 32);
//
// They print what the standard manipulators would, several times faster, and leave the notation and the
// precision in the stream as those would: later writers inherit them. The stream's `showpoint` and `left`
// flags and its fill character are honoured. A value wider than its field is written whole.

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace korv {

enum class Notation { fixed, scientific, general };

/// What is absent is taken from the stream.
struct FormattedNumber {
    double value;
    int width;
    std::optional<int> precision;
    std::optional<Notation> notation;
};

struct PaddedInteger {
    std::int64_t value;
    int width;
};

struct PaddedText {
    std::string_view text;
    int width;
    bool force_left;
};

struct Rule {
    char character;
    std::int64_t length;
};

/// What a table shows for a value that could not be computed.
constexpr std::string_view not_available = "N.A.";

struct OptionalNumber {
    std::optional<double> value;
    int width;
    int precision;
};

struct BoxedTitle {
    std::string_view text;
    Rule line;
};

/// `precision` decimals.
inline FormattedNumber fixed(double value, int width, int precision) {
    return {value, width, precision, Notation::fixed};
}

/// The same, or `not_available`, which leaves the stream's format as it is.
inline OptionalNumber fixed_or_na(std::optional<double> value, int width, int precision) {
    return {value, width, precision};
}

/// One digit, `precision` decimals and an exponent.
inline FormattedNumber scientific(double value, int width, int precision) {
    return {value, width, precision, Notation::scientific};
}

/// `precision` significant digits, with an exponent only where the value needs one.
inline FormattedNumber general(double value, int width = 0, int precision = 6) {
    return {value, width, precision, Notation::general};
}

/// The notation that earlier writers left in the stream, and their precision unless one is given. A stream
/// with both `fixed` and `scientific` set prints in general notation, never in hexadecimal.
inline FormattedNumber current(double value, int width = 0, std::optional<int> precision = std::nullopt) {
    return {value, width, precision, std::nullopt};
}

/// An integer in a field, as after `std::setw`.
inline PaddedInteger padded(std::integral auto value, int width) {
    return {static_cast<std::int64_t>(value), width};
}

/// A text in a field, as after `std::setw`.
inline PaddedText padded(std::string_view text, int width) {
    return {text, width, false};
}

/// A text at the left of its field, whatever the stream's adjustment, which stays as it is.
inline PaddedText left_aligned(std::string_view text, int width) {
    return {text, width, true};
}

/// A run of one character, without a line end; nothing when the length is not positive.
inline Rule rule(char character, std::int64_t length) {
    return {character, length};
}

inline Rule blanks(std::int64_t length) {
    return {' ', length};
}

/// Three whole lines: the text between two rules, whose length need not be its own.
inline BoxedTitle boxed(std::string_view text, char character, std::int64_t length) {
    return {text, rule(character, length)};
}

std::ostream& operator<<(std::ostream& out, const FormattedNumber& number);
std::ostream& operator<<(std::ostream& out, const OptionalNumber& number);
std::ostream& operator<<(std::ostream& out, PaddedInteger number);
std::ostream& operator<<(std::ostream& out, PaddedText text);
std::ostream& operator<<(std::ostream& out, Rule rule);
std::ostream& operator<<(std::ostream& out, const BoxedTitle& title);

/// The value with `precision` decimals, for a text that is not written to a stream at once.
std::string fixed_text(double value, int precision);

}  // namespace korv
