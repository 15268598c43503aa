#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "core/number_format.hpp"
#include "report/character_references.hpp"
#include "report/citations.hpp"
#include "report/escape.hpp"

namespace korv {

enum class Form { xml, html };

/// An element around one table of the XML form. The attribute is written when it has a name and a value.
struct TXmlTag {
    std::string_view name;
    std::string_view attribute = {};
    std::string_view value = {};
};

/// The result document of a run, with its navigation tree.
///
///     document.add_result_link(2, "_pop_amova", "AMOVA");
///     document.cite(Method::amova);
///     const Section table(document, {"expHapFreq", "pop", sample.name});
///     document << escaped(sample.name, 20) << fixed(frequency, 12, 5) << '\n';
///
/// What is inserted is the same preformatted text in both forms, and is written as it is: text from the input
/// goes through `escaped`, and a fixed text spells "&lt;" and "&amp;". In the XML form the text lies in
/// `data` elements, which anchors, citations and sections interrupt; so none of these may stand inside a
/// section. The XML form also writes every character outside ASCII as a reference, whatever path it takes.
class Document : public std::ostream {
public:
    /// A document that discards everything.
    Document() : Document(nullptr, nullptr, Form::html, "", "") {}

    /// `page_name` is the file that the tree links to. `time_stamp`, the start of the run, marks the sections
    /// and begins the anchors, which tells them from those of earlier runs in the same file.
    Document(std::streambuf* text, std::streambuf* tree_script, Form form, std::string_view page_name,
             std::string time_stamp);

    bool xml() const { return form_ == Form::xml; }

    /// The same document as a stream that escapes all it is given, for writers that also serve plain files.
    /// It has a number format of its own.
    std::ostream& escaping() { return escaping_; }

    /// The method's literature, as one block.
    void cite(Method method);

    /// An anchor here, named by the time stamp and `suffix`, and an entry that leads to it in the latest tree
    /// folder of that level.
    void add_result_link(int level, std::string_view suffix, std::string_view label);

    /// The same with a new folder in place of the entry.
    void add_result_folder(int level, std::string_view suffix, std::string_view label);

    /// A folder that leads nowhere.
    void add_tree_folder(int level, std::string_view label);

    /// The bare tags of a section, each ending its line; nothing in the HTML form. Most writers want
    /// `Section`.
    void open_section(const TXmlTag& tag);
    void close_section(std::string_view name);

private:
    class EscapingBuffer : public std::streambuf {
    public:
        explicit EscapingBuffer(std::ostream& target) : target_(target) {}

    private:
        int_type overflow(int_type character) override;
        std::streamsize xsputn(const char* text, std::streamsize length) override;

        std::ostream& target_;
    };

    /// Returns the link to the anchor.
    std::string write_anchor(std::string_view suffix);

    Form form_;
    CharacterReferences references_;
    std::string page_link_;
    std::string time_stamp_;
    std::ostream tree_script_;
    EscapingBuffer escaping_buffer_{*this};
    std::ostream escaping_{&escaping_buffer_};
};

/// While it lives, the XML form is inside the element; an empty line follows each of its tags.
class Section {
public:
    Section(Document& document, const TXmlTag& tag);
    ~Section();
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

private:
    Document& document_;
    std::string name_;
};

/// "== title" between two long rules: the banner of a main division of the document.
void print_banner(std::ostream& out, std::string_view title);

}  // namespace korv
