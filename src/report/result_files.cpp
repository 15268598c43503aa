#include "report/result_files.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/errors.hpp"
#include "core/paths.hpp"
#include "core/text.hpp"
#include "report/navigation_tree.hpp"

namespace korv {
namespace {

constexpr std::string_view closing_root_tag = "</Korvanel>";

OutputFile::Mode mode_for(bool continued) {
    return continued ? OutputFile::Mode::append : OutputFile::Mode::rewrite;
}

/// The last bytes of a file of that size: more than any foot takes.
std::string read_tail(const std::string& path, std::uintmax_t size) {
    std::string tail(std::min<std::uintmax_t>(size, 1024), '\0');
    std::ifstream file(path, std::ios::binary);
    file.seekg(-std::ssize(tail), std::ios::end).read(tail.data(), std::ssize(tail));
    return tail;
}

}  // namespace

ResultFiles::ResultFiles(const PageNames& names, Form form, bool append, const std::string& time_stamp)
    : start_(prepare_document(names.document, append && form == Form::xml)),
      // The entries of a replaced document would lead nowhere.
      continues_tree_(start_ != Start::empty && is_readable(names.tree_script)),
      text_(names.document, mode_for(start_ != Start::empty)),
      tree_script_(names.tree_script, mode_for(continues_tree_)),
      document_(text_.rdbuf(), tree_script_.rdbuf(), form, names.document, time_stamp) {
    write_result_frameset(names);
    if (!continues_tree_) {
        write_tree_menu_header(tree_script_, names.viewer_folder, "KORVANEL RESULTS (" + names.project + ")");
        add_tree_document(tree_script_, 0, "Korvanel log file",
                          encode_link(strip_directory(global_errors.log_name())));
    }
    if (start_ == Start::empty) write_result_file_header(names);
    if (start_ == Start::between_elements) document_ << "\n<data>\n\n";
    // The HTML form carries this markup too; browsers show its text and ignore the tags.
    document_ << "\n</data>\n\n<header>\nKorvanel results\n</header>\n<data>\n\n";
    global_errors.second_log = &document_.escaping();
}

/// Cuts the closing root tag off a document that is to be continued. A run that was killed left none, and
/// nothing of what it wrote is cut.
ResultFiles::Start ResultFiles::prepare_document(const std::string& path, bool continued) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!continued || error || size == 0) return Start::empty;

    std::string tail = read_tail(path, size);
    if (trim(tail).ends_with(closing_root_tag)) {
        const std::size_t tag = tail.rfind(closing_root_tag);
        std::filesystem::resize_file(path, size - (tail.size() - tag), error);
        tail.resize(tag);
    }
    return trim(tail).ends_with("</data>") ? Start::between_elements : Start::inside_data;
}

void ResultFiles::write_result_file_header(const PageNames& names) {
    if (document_.xml()) {
        document_ << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                  << "\n<?xml-stylesheet type=\"text/xsl\" href=\""
                  << names.viewer_link("KorvanelStyleSheet.xsl") << "\"?>"
                  << "\n<!--Korvanel results file-->\n\n<Korvanel>\n\n<data>\n\n";
    } else {
        document_ << "\n<html>\n<!--Korvanel results file-->\n\n<head>\n<style>"
                     "\nBODY {background-color: white; font-size: 8pt; font-family: Courier New}"
                     "\n</style>\n</head>\n\n<body bgcolor=white>\n\n<PRE>\n";
    }
}

bool ResultFiles::finish() {
    global_errors.second_log = nullptr;
    if (text_.is_open()) {
        if (document_.xml()) {
            document_ << "\n</data>\n\n" << closing_root_tag << "\n\n";
        } else {
            document_ << "\n</PRE>\n</body>\n</html>\n\n";
        }
        // The XML form holds back what it has not converted yet. A failed write to the file is remembered
        // only by the stream that made it.
        document_.flush();
        text_.setstate(document_.rdstate());
    }
    tree_script_.finish();
    return text_.finish();
}

}  // namespace korv
