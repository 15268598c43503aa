#include "core/conversions.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/text.hpp"

namespace korv {
namespace {

constexpr double largest_double = std::numeric_limits<double>::max();

double bounded(double value) {
    return std::clamp(value, -largest_double, largest_double);
}

/// `from_chars` takes no plus sign.
std::string_view without_plus(std::string_view text) {
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

/// The value of a text that is one decimal number; infinite when the number is too large for a double.
std::optional<double> decimal_value(std::string_view text) {
    text = without_plus(text);
    const char* const end = text.data() + text.size();
    double value = 0.0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (stop != end || error == std::errc::invalid_argument || !std::isfinite(value)) return std::nullopt;
    // Only strtod tells an overflow from an underflow.
    return error == std::errc() ? value : std::strtod(std::string(text).c_str(), nullptr);
}

double gather_digits(std::string_view text) {
    double value = 0.0;
    double weight = 1.0;
    for (auto character = text.rbegin(); character != text.rend(); ++character) {
        if (is_digit(*character)) {
            value = bounded(value + (*character - '0') * weight);
            weight = bounded(weight * 10.0);
        } else if (*character == '-') {
            value = -value;
        }
    }
    return value;
}

double power_of_ten(double exponent) {
    return bounded(std::pow(10.0, exponent));
}

/// An exponent is recognised only after a decimal point, and every character of the fraction but a blank
/// counts as one of its places.
double gather_decimal(std::string_view text) {
    const double whole = gather_digits(before(text, '.'));
    if (!contains(text, '.')) return whole;
    const std::string_view rest = after(text, '.');
    const std::string_view fraction = rest.substr(0, rest.find_first_of("ed"));
    const double places = static_cast<double>(std::ssize(fraction) - std::ranges::count(fraction, ' '));
    const double part = gather_digits(fraction) / power_of_ten(places);
    const double exponent = gather_digits(rest.substr(fraction.size()));
    return bounded(bounded(whole < 0.0 ? whole - part : whole + part) * power_of_ten(exponent));
}

}  // namespace

int string_to_int(std::string_view text) {
    constexpr double largest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(gather_digits(text), -largest, largest));
}

double string_to_double(std::string_view text) {
    text = trim(text);
    std::string decimal(text);
    std::ranges::replace(decimal, 'd', 'e');
    if (const auto value = decimal_value(decimal)) return bounded(*value);
    return text.starts_with('-') ? 0.0 - gather_decimal(text.substr(1)) : gather_decimal(text);
}

std::optional<double> parse_double(std::string_view text) {
    const auto value = decimal_value(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<double> parse_distance(std::string_view text) {
    const auto value = decimal_value(text);
    return value && std::abs(*value) <= largest_input ? value : std::nullopt;
}

std::optional<int> parse_int(std::string_view text) {
    text = without_plus(text);
    const char* const end = text.data() + text.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (stop != end || error != std::errc()) return std::nullopt;
    return value;
}

}  // namespace korv
