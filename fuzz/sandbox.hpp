#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_project.hpp"

namespace korv::fuzz {

using test::Files;

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Whether a path in the text could lead out of the sandbox. Such input must not be run.
bool may_leave_sandbox(std::string_view text);

/// Makes an empty scratch folder the current one, and writes the files into it.
void enter_sandbox(const Files& files);

/// Runs the program on the files in the sandbox, and returns its exit status. Aborts, which leaves the folder
/// for inspection, when an input file has changed, a file was written outside the folder, an XML
/// document is malformed, or a result is "nan" or "inf".
int run_and_check(const Files& inputs, const std::vector<std::string>& arguments = {});

}  // namespace korv::fuzz
