#include "core/stream_readers.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

namespace korv {
namespace {

std::string read_key(std::istream& in) {
    return read_until(in, '=');
}

TEST(StreamReaders, EachEndsAndConsumesByItsOwnRule) {
    struct Case {
        std::string (*reader)(std::istream&);
        std::string input, token, rest;
    };
    const std::string long_line(200000, 'A');
    const Case cases[] = {
        {read_word, " \r\n\tabc\tx", "abc", "x"},
        {read_word, "  abc", "abc", ""},
        {read_word, " \n ", "", ""},
        {read_token, "\t ab\tcd x", "ab\tcd", "x"},
        {read_token, "ab\r\nx", "ab", "\nx"},
        {read_token, " \nx", "", "\nx"},
        {read_to_blank, " x", "", "x"},
        {read_to_blank, "a\xFFx", "a", "x"},
        {read_key, "a key=value", "a key", "value"},
        {read_key, "line\r\nx", "line", "x"},
        {read_line, long_line + "\r\nx", long_line, "x"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        EXPECT_EQ(c.reader(in), c.token);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.rest) << c.input;
    }
}

TEST(StreamReaders, QuotedTextIsAppendedAndMustCloseOnItsLine) {
    struct Case {
        const char* input;
        bool found;
        const char* text;
    };
    for (const Case& c : {Case{"a \"y z\" b", true, "xy z"}, Case{"\"\"", true, "x"},
                          Case{"\n \"y\"", true, "xy"}, Case{"a\n\"y\"", false, "x"},
                          Case{"\"y\n\"", false, "xy"}, Case{"\"y", true, "xy"}, Case{"", false, "x"}}) {
        std::istringstream in(c.input);
        std::string text = "x";
        EXPECT_EQ(read_quoted(in, text), c.found) << c.input;
        EXPECT_EQ(text, c.text);
    }
}

}  // namespace
}  // namespace korv
