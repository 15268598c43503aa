#pragma once

#include <string>

#include "project/project.hpp"

namespace korv {

/// Tells the front end what the current project holds, without reading its data or its EXTERN files:
/// samples.txt and groups.txt go into the current folder, kvl_pro.txt into the working folder.
bool explore(Project& project);

/// Tells the front end that the project could not be read.
void write_error_profile(const std::string& core_folder);

}  // namespace korv
