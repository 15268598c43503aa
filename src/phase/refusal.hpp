#pragma once

#include <ostream>
#include <string_view>

#include "core/errors.hpp"

namespace korv {

/// Logs a setting whose value cannot be used and tells the reader of the results what is missing for it.
inline void refuse_setting(std::ostream& out, std::string_view reporter, std::string_view consequence,
                           std::string_view requirement) {
    global_errors.report(Severity::error, reporter, Message::invalid_keyword_value);
    current_message_stream() << '\t' << requirement << '\n';
    out << '\n' << consequence << '\n' << requirement << '\n';
}

}  // namespace korv
