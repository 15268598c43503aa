#pragma once

#include <string>
#include <vector>

namespace korv {

/// The whole program, from its arguments (the first names the program) to its exit status: 1 when it aborts,
/// when a missing file ends the batch, when a run or a translation fails, or when a result file is lost. It
/// works in the current folder, and a call does not depend on an earlier one.
int korvcore_main(const std::vector<std::string>& arguments);

}  // namespace korv
