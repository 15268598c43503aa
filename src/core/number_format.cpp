#include "core/number_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

namespace korv {
namespace {

constexpr int largest_precision = 100;

/// The text of one number. The largest double has 309 digits before the point.
class NumberText {
public:
    NumberText(double value, Notation notation, int precision, bool show_point) {
        precision = precision < 0 ? 6 : std::min(precision, largest_precision);
        // The sign of a NaN depends on the processor.
        if (std::isnan(value)) value = std::abs(value);
        show_point = show_point && std::isfinite(value);
        if (notation == Notation::fixed) {
            convert(value, std::chars_format::fixed, precision);
        } else if (notation == Notation::scientific) {
            convert(value, std::chars_format::scientific, precision);
        } else if (show_point) {
            convert_keeping_zeros(value, std::max(precision, 1));
        } else {
            convert(value, std::chars_format::general, precision);
        }
        if (show_point && view().find('.') == std::string_view::npos) insert_point();
    }

    std::string_view view() const { return {characters_.data(), size_}; }

private:
    void convert(double value, std::chars_format format, int precision) {
        char* const first = characters_.data();
        size_ = std::to_chars(first, first + characters_.size(), value, format, precision).ptr - first;
    }

    /// General notation with its trailing zeros, which `to_chars` would drop.
    void convert_keeping_zeros(double value, int digits) {
        convert(value, std::chars_format::scientific, digits - 1);
        const char* const sign = characters_.data() + view().find('e') + 1;
        int exponent = 0;
        std::from_chars(*sign == '+' ? sign + 1 : sign, characters_.data() + size_, exponent);
        if (exponent >= -4 && exponent < digits)
            convert(value, std::chars_format::fixed, digits - 1 - exponent);
    }

    void insert_point() {
        char* const place = characters_.data() + std::min(view().find('e'), size_);
        std::copy_backward(place, characters_.data() + size_, characters_.data() + size_ + 1);
        *place = '.';
        ++size_;
    }

    std::array<char, 320 + largest_precision> characters_;
    std::size_t size_ = 0;
};

Notation notation_of(const std::ostream& out) {
    const auto field = out.flags() & std::ios::floatfield;
    if (field == std::ios::fixed) return Notation::fixed;
    return field == std::ios::scientific ? Notation::scientific : Notation::general;
}

void set_notation(std::ostream& out, Notation notation) {
    out.unsetf(std::ios::floatfield);
    if (notation == Notation::fixed) out.setf(std::ios::fixed);
    if (notation == Notation::scientific) out.setf(std::ios::scientific);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const FormattedNumber& number) {
    if (number.notation) set_notation(out, *number.notation);
    if (number.precision) out.precision(*number.precision);
    const NumberText text(number.value, notation_of(out), static_cast<int>(out.precision()),
                          (out.flags() & std::ios::showpoint) != 0);
    return out << padded(text.view(), number.width);
}

std::ostream& operator<<(std::ostream& out, const OptionalNumber& number) {
    if (!number.value) return out << padded(not_available, number.width);
    return out << fixed(*number.value, number.width, number.precision);
}

std::ostream& operator<<(std::ostream& out, PaddedInteger number) {
    std::array<char, 20> digits;
    const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), number.value).ptr;
    return out << padded(std::string_view(digits.data(), end), number.width);
}

std::ostream& operator<<(std::ostream& out, PaddedText text) {
    const std::int64_t width = std::max<std::int64_t>(text.width, out.width(0));
    const Rule padding = rule(out.fill(), width - std::ssize(text.text));
    const bool left = text.force_left || (out.flags() & std::ios::adjustfield) == std::ios::left;
    if (!left) out << padding;
    out.write(text.text.data(), std::ssize(text.text));
    return left ? out << padding : out;
}

std::ostream& operator<<(std::ostream& out, Rule rule) {
    std::array<char, 64> run;
    run.fill(rule.character);
    for (std::int64_t left = rule.length; left > 0; left -= std::ssize(run)) {
        out.write(run.data(), std::min<std::int64_t>(left, std::ssize(run)));
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const BoxedTitle& title) {
    return out << title.line << '\n' << title.text << '\n' << title.line << '\n';
}

std::string fixed_text(double value, int precision) {
    return std::string(NumberText(value, Notation::fixed, precision, false).view());
}

}  // namespace korv
