#pragma once

#include <limits>
#include <optional>
#include <string_view>

namespace korv {

/// The lenient reading of the control and settings files, which never fails: the digits are gathered from
/// the right, a '-' negates those to its right, and all else is skipped. "3.7" is 37, "12-3" is 117 and
/// "abc" is 0. Saturates at the range of an int.
int string_to_int(std::string_view text);

/// A well-formed decimal (exponent after e, E or d), correctly rounded. Any other text has the digits of its
/// integer part, fraction and exponent gathered as `string_to_int` does. The result is always finite.
double string_to_double(std::string_view text);

/// The strict reading: the whole text must be one finite decimal number, with an optional sign.
std::optional<double> parse_double(std::string_view text);

/// The bound on distances and weights. Their sums of squares stay finite, and so do the products of two such.
constexpr double largest_input = std::numeric_limits<float>::max();

/// As `parse_double`, for a number of at most `largest_input` in size.
std::optional<double> parse_distance(std::string_view text);

/// The whole text must be one integer within the range of an int, with an optional sign.
std::optional<int> parse_int(std::string_view text);

}  // namespace korv
