#pragma once

#include "batch/control_file.hpp"

namespace korv {

/// Works through the control file, with the summary tables open. A project that fails does not stop the
/// batch; a missing project or settings file does. True when neither happened and every table was written.
bool run_control_file(const ControlFile& control);

}  // namespace korv
