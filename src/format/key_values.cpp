#include "format/key_values.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/conversions.hpp"
#include "core/errors.hpp"
#include "core/text.hpp"

namespace korv {

namespace {

std::ostream& report_bad_value(const LineSource& source) {
    global_errors.report(Severity::warning, "readStringContent(...)", Message::bad_keyword_value);
    return log_line_fault(source);
}

std::optional<double> read_in_range(const LineSource& source, std::string_view keyword, double low,
                                    double high) {
    const std::string_view text = trim(get_value(source.line()));
    const std::optional<double> value = text.empty() ? 0.0 : parse_double(text);
    if (value && *value >= low && *value <= high) return value;
    report_bad_value(source) << "Bad value after keyword '" << keyword << "'\n\n";
    return {};
}

}  // namespace

std::ostream& log_line_fault(const LineSource& source) {
    return current_message_stream() << "\tProject file, Line #" << source.number() << " : ";
}

bool checkForPresenceOfEqualSign(const LineSource& source, std::string_view keyword) {
    const std::size_t sign = source.line().find('=');
    if (sign != std::string_view::npos) return sign > 0;
    global_errors.report(Severity::warning, "checkForPresenceOfEqualSign(...)", Message::missing_equals_sign);
    log_line_fault(source) << "Missing equal sign after keyword '" << keyword << "'\n\n";
    return false;
}

std::string_view get_value(std::string_view line) {
    return after(line, '=');
}

QuotedText quoted_text(std::string_view line) {
    const std::string_view value = get_value(line);
    const char quote = contains(value, '"') ? '"' : '\'';
    if (!contains(value, quote)) return {value, QuotedText::Fault::no_quote};
    const std::string_view rest = line.substr(line.find(quote) + 1);
    const std::size_t end = rest.find(quote);
    if (end == rest.npos) return {rest, QuotedText::Fault::not_closed};
    return {rest.substr(0, end)};
}

QuotedText readStringContent(const LineSource& source, std::string_view keyword) {
    const QuotedText value = quoted_text(source.line());
    if (value.fault == QuotedText::Fault::no_quote) {
        report_bad_value(source) << "No open quote after keyword '" << keyword << "'\n\n";
    } else if (value.fault == QuotedText::Fault::not_closed) {
        report_bad_value(source) << "Opened quote not closed after keyword '" << keyword
                                 << "'. Unable to assign value to key...\n\n";
    }
    return value;
}

std::optional<double> read_number(const LineSource& source, std::string_view keyword) {
    constexpr double largest = std::numeric_limits<int>::max();
    return read_in_range(source, keyword, -largest, largest);
}

std::optional<int> read_count(const LineSource& source, std::string_view keyword) {
    const std::optional<double> value = read_in_range(source, keyword, 0.0, std::numeric_limits<int>::max());
    if (!value) return {};
    return static_cast<int>(*value);
}

std::vector<std::string_view> listed_names(std::string_view text) {
    std::vector<std::string_view> names;
    const auto drop = [&](std::size_t length) { text.remove_prefix(std::min(length, text.size())); };
    // Punctuation between the names must not hide those that follow it.
    for (drop(text.find_first_not_of(" ,;")); !text.empty(); drop(text.find_first_not_of(" ,;"))) {
        const char first = text.front();
        if (first == '"' || first == '\'') {
            const std::string_view name = text.substr(1, text.find(first, 1) - 1);
            if (first == '\'' && name.size() > 1) {
                global_errors.report(Severity::error, "get_qstring(ifstream& ifs, my_string& s)",
                                     Message::unreadable_character);
                break;
            }
            names.push_back(name);
            drop(name.size() + 2);
        } else if (std::isalnum(static_cast<unsigned char>(first))) {
            const std::string_view word = text.substr(0, text.find_first_of(" }"));
            names.push_back(word.substr(0, word.find('/')));
            drop(word.size());
        } else {
            break;
        }
    }
    return names;
}

}  // namespace korv
