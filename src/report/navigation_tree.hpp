#pragma once

// The script from which the tree page draws its menu, one statement to a line. The script keeps the latest
// folder of each level in a variable. Labels are escaped here; links must be encoded already.

#include <iosfwd>
#include <string_view>

namespace korv {

/// The options of the menu and its root folder.
void write_tree_menu_header(std::ostream& script, std::string_view working_folder, std::string_view title);

/// A folder inside the latest folder of the level above; level 1 lies in the root.
void add_tree_folder(std::ostream& script, int level, std::string_view label, std::string_view link);

/// An entry inside the latest folder of that level; level 0 is the root.
void add_tree_document(std::ostream& script, int level, std::string_view label, std::string_view link);

}  // namespace korv
