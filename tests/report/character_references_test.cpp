#include "report/character_references.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/string_document.hpp"

namespace korv {
namespace {

using test::StringDocument;

/// What a parser of the XML form should read, worked out from the definition of UTF-8 one byte at a time:
/// a lead byte and its continuation bytes make a character when its code needs that many bytes, is no
/// surrogate and lies in Unicode; any other byte stands for itself, as in Latin-1.
std::string slow_references(std::string_view bytes) {
    constexpr char32_t least_code[] = {0, 0, 0x80, 0x800, 0x10000};
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const int length = byte >> 5 == 0b110 ? 2 : byte >> 4 == 0b1110 ? 3 : byte >> 3 == 0b11110 ? 4 : 1;
        char32_t code = byte;
        if (length > 1 && i + length <= bytes.size()) {
            char32_t decoded = byte & (0xff >> (length + 1));
            bool continued = true;
            for (int k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(bytes[i + k]);
                continued = continued && next >> 6 == 0b10;
                decoded = decoded << 6 | (next & 0x3f);
            }
            const bool surrogate = decoded >= 0xd800 && decoded <= 0xdfff;
            if (continued && decoded >= least_code[length] && !surrogate && decoded <= 0x10ffff)
                code = decoded;
        }
        i += code == byte ? 1 : length;
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code == 0xfffe || code == 0xffff) {
            text += '?';
        } else {
            char reference[16];
            std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(code));
            text += reference;
        }
    }
    return text;
}

/// The text as it reaches the file when it is written in these pieces.
std::string converted(const std::vector<std::string>& pieces) {
    std::stringbuf target;
    {
        CharacterReferences references(&target);
        for (const std::string& piece : pieces) references.sputn(piece.data(), std::ssize(piece));
    }
    return target.str();
}

std::string converted_by_byte(std::string_view text) {
    std::stringbuf target;
    {
        CharacterReferences references(&target);
        for (const char byte : text) references.sputc(byte);
    }
    return target.str();
}

TEST(CharacterReferences, ReadUtf8WhereItIsValidAndLatin1Elsewhere) {
    const struct {
        const char* situation;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"two-byte", "a\xC3\xA9z", "a&#xE9;z"},
        {"three-byte", "d\xE2\x80\x99O", "d&#x2019;O"},
        {"four-byte", "\xF0\x9D\x94\xB8!", "&#x1D538;!"},
        {"highest code", "\xF4\x8F\xBF\xBF", "&#x10FFFF;"},
        {"Latin-1 name", "\xCEle d'Ol\xE9ron", "&#xCE;le d'Ol&#xE9;ron"},
        {"lone continuation", "a\x80z\xBF", "a&#x80;z&#xBF;"},
        {"overlong two-byte", "\xC0\x80", "&#xC0;&#x80;"},
        {"overlong three-byte", "\xE0\x80\x80", "&#xE0;&#x80;&#x80;"},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", "&#xF0;&#x8F;&#xBF;&#xBF;"},
        {"surrogate", "\xED\xA0\x80", "&#xED;&#xA0;&#x80;"},
        {"beyond Unicode", "\xF4\x90\x80\x80", "&#xF4;&#x90;&#x80;&#x80;"},
        {"no lead at all", "\xF5\x80\xFF", "&#xF5;&#x80;&#xFF;"},
        {"lead before ASCII",
         "\xC3"
         "A\xE2\x80z",
         "&#xC3;A&#xE2;&#x80;z"},
        {"lead before a lead", "\xC3\xC3\xA9", "&#xC3;&#xE9;"},
        {"lead at the very end", "ab\xF0\x9D\x94", "ab&#xF0;&#x9D;&#x94;"},
        {"noncharacter", "\xEF\xBF\xBE\xEF\xBF\xBD", "?&#xFFFD;"},
        {"ASCII only", "<data>\n\t12.5 \x01</data>", "<data>\n\t12.5 \x01</data>"},
    };
    for (const auto& [situation, bytes, expected] : cases) {
        ASSERT_EQ(slow_references(bytes), expected) << situation;
        EXPECT_EQ(converted({bytes}), expected) << situation;
        EXPECT_EQ(converted_by_byte(bytes), expected) << situation;
        for (std::size_t split = 1; split < bytes.size(); ++split) {
            EXPECT_EQ(converted({bytes.substr(0, split), bytes.substr(split)}), expected)
                << situation << ", split after " << split;
        }
    }
}

TEST(CharacterReferences, MatchTheSlowDecoderOnRandomPiecesAndAcrossTheBuffer) {
    // Bytes at the edges of the ranges of UTF-8, and ASCII.
    const std::string alphabet(
        "az\x7F\x80\x8F\x90\x9F\xA0\xBE\xBF\xC0\xC1\xC2\xDF\xE0\xE1\xED\xEF\xF0\xF4\xF5\xFF");
    std::mt19937 generator(19);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<std::string> pieces(1 + trial % 5);
        std::string whole;
        for (std::string& piece : pieces) {
            for (std::size_t n = generator() % 7; n > 0; --n) piece += alphabet[pick(generator)];
            whole += piece;
        }
        ASSERT_EQ(converted(pieces), slow_references(whole)) << testing::PrintToString(pieces);
    }
    // A character that the end of the buffer cuts, wherever it falls.
    for (std::size_t ascii = 8180; ascii < 8200; ++ascii) {
        const std::string text = std::string(ascii, 'a') + "\xF0\x9D\x94\xB8\xC3\xA9z";
        ASSERT_EQ(converted({text}), std::string(ascii, 'a') + "&#x1D538;&#xE9;z") << ascii;
    }
}

TEST(CharacterReferences, AFailedFileFailsTheDocument) {
    std::filebuf closed;
    Document document(&closed, nullptr, Form::xml, "page.xml", "now");
    document << "\xC3\xA9 and more" << std::flush;
    EXPECT_TRUE(document.bad());
}

TEST(CharacterReferences, TheXmlFormPadsByCharactersAndTheHtmlFormByBytes) {
    const struct {
        Form form;
        const char* text;
        int width;
        bool left;
        const char* expected;
    } cases[] = {
        {Form::xml, "\xC3\x8Ele", 5, false, "  &#xCE;le|"},
        {Form::html, "\xC3\x8Ele", 5, false, " \xC3\x8Ele|"},
        {Form::xml, "\xCEle", 5, false, "  &#xCE;le|"},
        {Form::html, "\xCEle", 5, false, "  \xCEle|"},
        {Form::xml, "\xF0\x9D\x94\xB8<", 4, true, "&#x1D538;&lt;  |"},
        {Form::html, "\xF0\x9D\x94\xB8<", 6, true, "\xF0\x9D\x94\xB8&lt; |"},
        {Form::xml, "\xC3\x8E\xE2\x80", 4, false, " &#xCE;&#xE2;&#x80;|"},
    };
    for (const auto& [form, text, width, left, expected] : cases) {
        StringDocument document(form);
        document << (left ? escaped_left(text, width) : escaped(text, width)) << '|';
        EXPECT_EQ(document.str(), expected) << text << " in " << width;
    }
}

TEST(CharacterReferences, EveryPathIntoTheXmlFormIsConverted) {
    StringDocument xml(Form::xml);
    xml.escaping() << "\"\xC3\x8E<\" ";
    xml.open_section({"obsHapFreq", "pop", "\xF0\x9D\x94\xB8 bay"});
    xml << "C\xC3"
        << "\xB4tes\n";
    EXPECT_EQ(xml.str(),
              "\"&#xCE;&lt;\" </data> <obsHapFreq pop=\"&#x1D538; bay\" time=\"13/12/26 at 11:28:50\">\n"
              "C&#xF4;tes\n");

    StringDocument html(Form::html);
    html.escaping() << "\xC3\x8E<";
    html << "C\xC3\xB4tes";
    EXPECT_EQ(html.str(), "\xC3\x8E&lt;C\xC3\xB4tes");
}

}  // namespace
}  // namespace korv
