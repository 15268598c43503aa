#pragma once

// Paths as text. Projects travel between systems, so both '/' and '\' separate folders.

#include <string>
#include <string_view>

namespace korv {

/// The file name: what follows the last separator.
std::string strip_directory(std::string_view path);

/// The folder with its final separator; empty when the path names none.
std::string keep_directory(std::string_view path);

/// The path up to the last '.' of its file name; the whole path when the name has none.
std::string remove_extension(std::string_view path);

std::string backslash_to_slash(std::string_view path);

/// With '_' for every '/', '\' and ':': a path or a sample name made fit for an anchor or a file name.
std::string replace_path_separators(std::string_view path);

}  // namespace korv
