// Names outside ASCII, read back from the result document by a real XML parser.

#include <expat.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "support/project_texts.hpp"
#include "support/run_project.hpp"

namespace korv::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

struct ParsedXml {
    std::string error;
    /// All character data, in UTF-8.
    std::string text;
    std::vector<std::string> attribute_values;
};

ParsedXml parse_xml(std::string_view document) {
    ParsedXml parsed;
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr),
                                                                         XML_ParserFree);
    XML_SetUserData(parser.get(), &parsed);
    XML_SetElementHandler(
        parser.get(),
        [](void* data, const XML_Char*, const XML_Char** attributes) {
            for (; *attributes; attributes += 2)
                static_cast<ParsedXml*>(data)->attribute_values.emplace_back(attributes[1]);
        },
        nullptr);
    XML_SetCharacterDataHandler(parser.get(), [](void* data, const XML_Char* text, int length) {
        static_cast<ParsedXml*>(data)->text.append(text, length);
    });
    if (XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE) ==
        XML_STATUS_ERROR) {
        parsed.error = std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " on line " +
                       std::to_string(XML_GetCurrentLineNumber(parser.get()));
    }
    return parsed;
}

bool is_ascii(std::string_view text) {
    return std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

/// Three samples in two groups; `allele` names an allele of the first locus.
std::string named_project(const std::string& first, const std::string& second, const std::string& structure,
                          const std::string& allele) {
    const std::string profile =
        "DataType=STANDARD\nGenotypicData=0\nGameticPhase=0\nLocusSeparator=WHITESPACE";
    return project_of(profile, {{first, 4, "a1 2 " + allele + " C\na2 2 C C\n"},
                                {second, 4, "b1 1 " + allele + " C\nb2 3 C A\n"},
                                {"Plain", 3, "c1 2 C C\nc2 1 C A\n"}}) +
           "[[Structure]]\nStructureName=\"" + structure + "\"\nNbGroups=2\nGroup={\n\"" + first + "\"\n\"" +
           second + "\"\n}\nGroup={\n\"Plain\"\n}\n";
}

// Diversity, haplotype frequencies, the Ewens-Watterson test (whose sections carry the sample's name) and
// AMOVA (which lists the structure).
constexpr std::string_view keys =
    "TaskNumber=649 ComputeStandardDiversityIndices=1 EwensWattersonHomozygosityTest=1 "
    "NumIterationsNeutralityTests=100 HaplAMOVA=1 NumPermutationsAMOVA=100";

/// The characters of a UTF-8 text: its bytes but the continuation bytes.
int characters(std::string_view utf8) {
    return static_cast<int>(std::ranges::count_if(utf8, [](char byte) { return (byte & 0xc0) != 0x80; }));
}

TEST(XmlNames, AParserReadsTheNamesOfAUtf8OrLatin1Project) {
    struct Names {
        std::string isle, bay, coast, allele;
    };
    const struct {
        const char* encoding;
        Names bytes;
        /// As a parser gives them.
        Names utf8;
        const char* isle_in_document;
    } cases[] = {
        {"UTF-8",
         // "Île d’Oléron", "𝔸 bay", "Côtes 𝔸", "é"
         {"\xC3\x8Ele d\xE2\x80\x99Ol\xC3\xA9ron", "\xF0\x9D\x94\xB8 bay", "C\xC3\xB4tes \xF0\x9D\x94\xB8",
          "\xC3\xA9"},
         {"\xC3\x8Ele d\xE2\x80\x99Ol\xC3\xA9ron", "\xF0\x9D\x94\xB8 bay", "C\xC3\xB4tes \xF0\x9D\x94\xB8",
          "\xC3\xA9"},
         "&#xCE;le d&#x2019;Ol&#xE9;ron"},
        {"Latin-1",
         {"\xCEle d'Ol\xE9ron", "Bay", "C\xF4tes", "\xE9"},
         {"\xC3\x8Ele d'Ol\xC3\xA9ron", "Bay", "C\xC3\xB4tes", "\xC3\xA9"},
         "&#xCE;le d'Ol&#xE9;ron"},
    };
    for (const auto& [encoding, bytes, utf8, isle_in_document] : cases) {
        SCOPED_TRACE(encoding);
        const std::string project = named_project(bytes.isle, bytes.bay, bytes.coast, bytes.allele);
        const auto xml = run_project(project, keys);
        ASSERT_EQ(xml.status, 0) << xml.log;
        EXPECT_TRUE(is_ascii(xml.document));
        EXPECT_THAT(xml.document, HasSubstr("== Sample : \t" + std::string(isle_in_document) + '\n'));
        const ParsedXml parsed = parse_xml(xml.document);
        ASSERT_EQ(parsed.error, "");
        EXPECT_THAT(parsed.text,
                    AllOf(HasSubstr("== Sample : \t" + utf8.isle + '\n'),
                          HasSubstr("== Sample : \t" + utf8.bay + '\n'),
                          HasSubstr("StructureName = \"" + utf8.coast + '"'),
                          HasSubstr("\t\"" + utf8.bay + "\"\n"), HasSubstr(' ' + utf8.allele + " C\n")));
        EXPECT_THAT(parsed.attribute_values, AllOf(Contains(utf8.isle), Contains(utf8.bay)));
        // The heading of a comparison of samples lines up with its rows on the screen, in characters.
        const std::string_view heading = text_after(text_after(parsed.text, "Number of alleles"), "\nLocus#");
        const std::string_view row = text_after(heading, "-\n");
        EXPECT_EQ(characters(before(heading, '\n')) + 6, characters(before(row, '\n')));
        EXPECT_THAT(xml.tree, HasSubstr(bytes.isle));

        const auto html = run_project(project, std::string(keys) + " XMLOutput=0");
        ASSERT_EQ(html.status, 0) << html.log;
        EXPECT_THAT(html.document,
                    AllOf(HasSubstr("== Sample : \t" + bytes.isle + '\n'),
                          HasSubstr("StructureName = \"" + bytes.coast), Not(HasSubstr("&#x"))));
    }
}

TEST(XmlNames, TheTestsOwnMarkupCheckAgreesWithTheParser) {
    const struct {
        const char* text;
        bool well_formed;
    } cases[] = {
        {"&#xE9;&#233;&#x1D538;&#x10FFFF;&amp;", true},
        {"</data> <s pop=\"&#x2019;\"> </s> <data>", true},
        {"&#xD800;", false},
        {"&#x0;", false},
        {"&#xFFFE;", false},
        {"&#x110000;", false},
        {"&#x;", false},
        {"&#xE9", false},
        {"&#12a;", false},
        {"&nbsp;", false},
        {"</data> <s pop=\"&#x;\"> </s> <data>", false},
    };
    for (const auto& [text, well_formed] : cases) {
        const std::string document = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Korvanel>\n<data>" +
                                     std::string(text) + "</data>\n</Korvanel>";
        ASSERT_EQ(parse_xml(document).error.empty(), well_formed) << text;
        EXPECT_EQ(xml_fault(document).empty(), well_formed) << text;
        if (well_formed) {
            EXPECT_EQ(visible_text(document), parse_xml(document).text) << text;
        }
    }
    // The parser takes this byte as the declaration says, but the document should hold ASCII alone.
    EXPECT_NE(xml_fault("<?xml version=\"1.0\"?>\n<Korvanel>\n<data>\xE9</data>\n</Korvanel>\n"), "");
}

}  // namespace
}  // namespace korv::test
