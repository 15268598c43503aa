#include "core/clock.hpp"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace korv {

std::string local_time(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::ostringstream text;
    text << std::put_time(std::localtime(&now), format);
    return text.str();
}

}  // namespace korv
