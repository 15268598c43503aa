#include "report/document.hpp"

#include <utility>

#include "core/paths.hpp"
#include "core/text.hpp"
#include "report/navigation_tree.hpp"

namespace korv {

Document::Document(std::streambuf* text, std::streambuf* tree_script, Form form, std::string_view page_name,
                   std::string time_stamp)
    : std::ostream(text),
      form_(form),
      references_(text),
      page_link_(encode_link(strip_directory(page_name))),
      time_stamp_(std::move(time_stamp)),
      tree_script_(tree_script) {
    if (xml() && text) {
        rdbuf(&references_);
        count_xml_characters(*this);
    }
}

void Document::cite(Method method) {
    const auto anchors = cited_anchors(method);
    if (anchors.size() == 1) *this << "Reference: ";
    if (xml()) *this << "</data>\n";
    for (const std::string_view anchor : anchors) {
        if (xml()) {
            *this << "<Reference>" << get_reference(anchor) << "</Reference>\n";
        } else {
            *this << blanks(anchors.size() == 1 ? 0 : 11) << "<i>" << get_reference(anchor) << "</i>\n";
        }
    }
    if (xml()) *this << "<data>\n";
}

void Document::add_result_link(int level, std::string_view suffix, std::string_view label) {
    add_tree_document(tree_script_, level, label, write_anchor(suffix));
}

void Document::add_result_folder(int level, std::string_view suffix, std::string_view label) {
    korv::add_tree_folder(tree_script_, level, label, write_anchor(suffix));
}

void Document::add_tree_folder(int level, std::string_view label) {
    korv::add_tree_folder(tree_script_, level, label, "");
}

void Document::open_section(const TXmlTag& tag) {
    if (!xml()) return;
    *this << "</data> <" << tag.name;
    if (!tag.attribute.empty() && !tag.value.empty()) {
        *this << ' ' << tag.attribute << "=\"" << escape_attribute(tag.value) << '"';
    }
    *this << " time=\"" << time_stamp_ << "\">\n";
}

void Document::close_section(std::string_view name) {
    if (xml()) *this << "</" << name << "> <data>\n";
}

std::string Document::write_anchor(std::string_view suffix) {
    const std::string anchor = replace_path_separators(remove_blanks(time_stamp_)).append(suffix);
    if (xml()) {
        *this << "</data>\n\n <A NAME=\"" << escape_attribute(anchor) << "\"></A> \n<data>\n\n";
    } else {
        *this << "<A NAME=\"" << escape_attribute(anchor) << "\"></A>\n";
    }
    return page_link_ + '#' + encode_link(anchor);
}

Document::int_type Document::EscapingBuffer::overflow(int_type character) {
    if (character == traits_type::eof()) return traits_type::not_eof(character);
    const char text = traits_type::to_char_type(character);
    xsputn(&text, 1);
    return character;
}

std::streamsize Document::EscapingBuffer::xsputn(const char* text, std::streamsize length) {
    target_ << escaped(std::string_view(text, length));
    return length;
}

Section::Section(Document& document, const TXmlTag& tag) : document_(document), name_(tag.name) {
    document.open_section(tag);
    if (document.xml()) document << '\n';
}

Section::~Section() {
    document_.close_section(name_);
    if (document_.xml()) document_ << '\n';
}

void print_banner(std::ostream& out, std::string_view title) {
    out << '\n' << boxed("== " + std::string(title), '=', 78);
}

}  // namespace korv
