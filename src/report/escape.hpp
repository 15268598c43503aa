#pragma once

// Names, titles, alleles and paths come from the user's files and may hold any byte.

#include <iosfwd>
#include <string>
#include <string_view>

namespace korv {

struct EscapedText {
    std::string_view text;
    int width;
    bool force_left;
};

/// Input text for the result document. Like `padded`, it fills a field by the length that the reader sees:
/// its bytes, or on a stream marked by `count_xml_characters` the characters of the XML form.
inline EscapedText escaped(std::string_view text, int width = 0) {
    return {text, width, false};
}

/// The same at the left of its field, whatever the stream's adjustment.
inline EscapedText escaped_left(std::string_view text, int width) {
    return {text, width, true};
}

std::ostream& operator<<(std::ostream& out, EscapedText text);

/// Marks a stream that ends in the XML form, where a parser reads each character outside ASCII from a
/// reference. `copyfmt` copies the mark.
void count_xml_characters(std::ostream& stream);

/// For the value of an attribute, between double quotes.
std::string escape_attribute(std::string_view text);

/// For a label of the navigation tree: HTML inside a string of the script.
std::string escape_label(std::string_view text);

/// A path as part of a link, with slashes only. It needs no further escaping in an attribute or a script.
std::string encode_link(std::string_view path);

}  // namespace korv
