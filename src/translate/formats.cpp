#include "translate/formats.hpp"

#include "core/errors.hpp"

namespace korv {

bool Import::fail(std::string_view reason) const {
    current_message_stream() << "\n\t\t" << reason << '\n';
    return false;
}

bool Export::refuse(std::string_view reason) const {
    out << reason;
    current_message_stream() << reason;
    return false;
}

}  // namespace korv
