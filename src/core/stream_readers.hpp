#pragma once

// The token readers of the character-by-character file formats. Each has its own delimiters, and the formats
// rely on the differences. All of them read CR LF as a line feed, and take the end of the stream for the end
// of the token, leaving the stream failed.

#include <iosfwd>
#include <string>

namespace korv {

/// Skips blanks, tabs and line feeds, then reads up to the next of them, which is consumed.
std::string read_word(std::istream& in);

/// Reads up to the delimiter, a line feed, a zero byte or a byte 0xFF, which is consumed. Skips nothing.
std::string read_until(std::istream& in, char delimiter);

/// `read_until` a blank or a tab.
std::string read_to_blank(std::istream& in);

/// The rest of the line, however long; its line end is consumed.
std::string read_line(std::istream& in);

/// Skips blanks and tabs, then reads up to a blank, a carriage return or a byte 0xFF, which is consumed, or
/// a line feed, which is not. A tab inside the token belongs to it.
std::string read_token(std::istream& in);

/// Appends the next text in double quotes. Fails when the line ends before either quote, or the stream before
/// the opening one; a line feed that is the very first character is passed over.
bool read_quoted(std::istream& in, std::string& text);

}  // namespace korv
