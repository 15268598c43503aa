#include "report/frame_set.hpp"

#include <utility>

#include "core/files.hpp"
#include "core/paths.hpp"
#include "report/escape.hpp"

namespace korv {
namespace {

constexpr std::string_view viewer_home = "the viewer folder of korvcore";
constexpr std::string_view viewer_author = "the Korvanel developers";

std::string sibling_link(std::string_view path) {
    return encode_link(strip_directory(path));
}

void write_frames(const PageNames& names) {
    OutputFile(names.frameset)
        << "\n<html>\n<!--Korvanel results frame file-->\n\n<head>"
        << "\n<title> Korvanel Result Browser - " << escaped(names.project) << "\n</title>"
        << "\n<script>"
        << "\nfunction op() { //This function is used with folders that do not open pages themselves."
        << " See online docs.\n}\n</script>\n</head>\n"
        << "\n<!--\nThis frameset document includes the Treeview script."
        << "\nScript found in: " << viewer_home << "\nAuthor: " << viewer_author << "\n-->\n"
        << "\n<FRAMESET cols=\"200,*\">"
        << "\n  <FRAME src=\"" << sibling_link(names.tree_page) << "\" name=\"treeframe\">"
        << "\n  <FRAME SRC=\"" << sibling_link(names.document) << "\" name=\"basefrm\">"
        << "\n</FRAMESET>\n\n\n</html>\n";
}

void write_tree_page(const PageNames& names) {
    const std::string menu_script = names.viewer_link("ftiens4.js");
    OutputFile page(names.tree_page);
    page << "\n   <!--\n     This frameset document includes the Treeview script."
         << "\n     Script found at: " << viewer_home << "\n     Author: " << viewer_author << "\n    -->\n";
    page << "\n<html>\n\n<head>\n\n<style>"
            "\n   BODY {background-color: white}"
            "\n   TD {font-size: 8pt;"
            "\n       font-family: verdana,helvetica;"
            "\n\t   text-decoration: none;}"
            "\n   A  {text-decoration: none;"
            "\n       color: black}\n"
            "\n    .specialClass {font-family:garamond; font-size:12pt;color:green;font-weight:bold;"
            "text-decoration:underline}"
            "\n</style>\n\n";
    page << "\n<!-- Code for browser detection -->"
         << "\n<script src=\"" << names.viewer_link("ua.js") << "\"></script>\n"
         << "\n<!-- Infrastructure code for the tree -->"
         << "\n<script src=\"" << menu_script << "\"></script>\n"
         << "\n<!-- Execution of the code that actually builds the specific tree."
         << "\n     The variable foldersTree creates its structure with calls to"
         << "\n\t  gFld, insFld, and insDoc -->"
         << "\n<script src=\"" << sibling_link(names.tree_script) << "\"></script>\n\n</head>\n";
    page << "\n<body topmargin=16 marginheight=16>\n"
         << "\n<!-- Removing this link will make the script stop from working -->"
         << "\n<div style=\"position:absolute; top:0; left:0; \"><table border=0><tr><td><font size=-2><a "
         << "style=\"font-size:7pt;text-decoration:none;color:silver\" href=\"" << menu_script
         << "\" target=_blank>JavaScript Tree Menu</a></font></td></tr></table></div>\n";
    page << "\n<!-- Build the browser's objects and display default view of the tree. -->"
            "\n<script>initializeDocument()</script>\n<noscript>"
            "\nA tree for site navigation will open here if you enable JavaScript in your browser."
            "\n</noscript>\n\n</html>\n\n";
}

}  // namespace

PageNames::PageNames(std::string result_document, std::string_view project_path,
                     std::string_view working_folder)
    : document(std::move(result_document)),
      frameset(remove_extension(document) + "_main.htm"),
      tree_page(remove_extension(document) + "_tree.htm"),
      tree_script(remove_extension(document) + ".js"),
      project(strip_directory(project_path)),
      viewer_folder(working_folder) {}

std::string PageNames::viewer_link(std::string_view file) const {
    return "file:///" + encode_link(viewer_folder).append(file);
}

void write_result_frameset(const PageNames& names) {
    write_frames(names);
    write_tree_page(names);
}

}  // namespace korv
