#pragma once

#include <string>

namespace korv {

/// The local date and time, in the notation of `std::strftime`.
std::string local_time(const char* format);

}  // namespace korv
