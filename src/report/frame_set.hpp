#pragma once

#include <string>
#include <string_view>

namespace korv {

/// The files that a browser opens together. The first four lie side by side.
struct PageNames {
    /// The other pages are named after the result document.
    PageNames(std::string result_document, std::string_view project_path, std::string_view working_folder);

    std::string document;
    std::string frameset;
    std::string tree_page;
    std::string tree_script;
    /// The project's file name, for the titles.
    std::string project;
    /// Where the user keeps the viewer: the scripts that draw the tree, and the style sheet.
    std::string viewer_folder;

    std::string viewer_link(std::string_view file) const;
};

/// Writes the frame set, which shows the tree beside the document, and the page that draws the tree.
void write_result_frameset(const PageNames& names);

}  // namespace korv
