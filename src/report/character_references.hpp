#pragma once

// The XML document declares ISO-8859-1 but is written in ASCII alone: every other character is a numeric
// character reference. Names reach it as bytes of either encoding. Bytes that form UTF-8 (shortest form, no
// surrogate, at most U+10FFFF) are read as UTF-8, since a project saved in UTF-8 could hardly be Latin-1 by
// chance; any other byte is read as Latin-1, as the declaration says, so an older project keeps its names.

#include <cstdint>
#include <streambuf>
#include <string_view>
#include <vector>

namespace korv {

/// The number of characters that the XML form reads in the text.
std::int64_t xml_length(std::string_view text);

/// Passes ASCII on to `target` and writes each other character as "&#x2019;". It gathers what it is given
/// and converts it on a flush or when its buffer is full. Bytes that may still begin a UTF-8 character wait
/// for the next write; the destructor reads what is left of them as Latin-1.
class CharacterReferences : public std::streambuf {
public:
    explicit CharacterReferences(std::streambuf* target);
    ~CharacterReferences() override;
    CharacterReferences(const CharacterReferences&) = delete;
    CharacterReferences& operator=(const CharacterReferences&) = delete;

private:
    int_type overflow(int_type character) override;
    int sync() override;

    /// Converts the buffer but an unfinished character at its end, which moves to its front.
    void convert_buffer();
    void write_reference(char32_t character);
    void write(std::string_view text);

    std::streambuf* target_;
    std::vector<char> buffer_;
    bool failed_ = false;
};

}  // namespace korv
