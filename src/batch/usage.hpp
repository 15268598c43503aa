#pragma once

namespace korv {

/// Writes the version and the help text to the console.
void print_usage();

}  // namespace korv
