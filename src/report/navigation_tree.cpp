#include "report/navigation_tree.hpp"

#include <ostream>
#include <string>

#include "core/number_format.hpp"
#include "report/escape.hpp"

namespace korv {
namespace {

std::string folder_variable(int level) {
    return level == 0 ? "foldersTree" : "aux" + std::to_string(level);
}

}  // namespace

void write_tree_menu_header(std::ostream& script, std::string_view working_folder, std::string_view title) {
    script << "\nUSETEXTLINKS = 1\nSTARTALLOPEN = 0\nWRAPTEXT = 1\nPRESERVESTATE = 0\nHIGHLIGHT = 1"
           << "\nICONPATH = 'file:///" << encode_link(working_folder)
           << "'    //change if the gif's folder is a subfolder, for example: 'images/'\n\n"
           << "foldersTree = gFld(\"<i>" << escape_label(title) << "</i>\", \"\")\n";
}

void add_tree_folder(std::ostream& script, int level, std::string_view label, std::string_view link) {
    script << rule('\t', level) << folder_variable(level) << " = insFld(" << folder_variable(level - 1)
           << ", gFld(\"" << escape_label(label) << "\", \"" << link << "\"))\n";
}

void add_tree_document(std::ostream& script, int level, std::string_view label, std::string_view link) {
    script << rule('\t', level) << "insDoc(" << folder_variable(level) << ", gLnk(\"R\", \""
           << escape_label(label) << "\", \"" << link << "\"))\n";
}

}  // namespace korv
