#pragma once

// Reading result files back.

#include <string>
#include <string_view>
#include <vector>

namespace korv::test {

/// Empty when the document is well-formed XML in ASCII alone whose root holds no nested elements; else the
/// first fault.
std::string xml_fault(std::string_view document);

/// The links of a tree script into the document that have no anchor there.
std::vector<std::string> dead_links(std::string_view tree_script, std::string_view document);

/// What a browser shows: the document without its tags, and with its entities resolved. A character
/// reference becomes UTF-8.
std::string visible_text(std::string_view document);

/// What follows the first `label`. The test fails when there is none. Nest it to find a label in a section.
std::string_view text_after(std::string_view text, std::string_view label);

/// The numbers between the first `label` and the end of its line; the words among them are passed over.
std::vector<double> numbers_after(std::string_view text, std::string_view label);

/// The first number after the first `label`, on whichever line. The test fails when there is none.
double number_after(std::string_view text, std::string_view label);

int count_occurrences(std::string_view text, std::string_view pattern);

}  // namespace korv::test
