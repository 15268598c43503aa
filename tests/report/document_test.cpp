#include "report/document.hpp"

#include <gtest/gtest.h>

#include <iomanip>
#include <regex>
#include <string>

#include "support/string_document.hpp"

namespace korv {
namespace {

using test::StringDocument;

void write_sample_text(Document& document) {
    document.add_result_folder(2, "_shared haplotypes", "Shared");
    document.cite(Method::fu_fs);
    document.cite(Method::hardy_weinberg);
    const Section section(document, {"table", "pop", "a\"<b"});
    document << "text\n";
}

TEST(Document, XmlFormInterruptsTheDataElement) {
    StringDocument document(Form::xml);
    write_sample_text(document);
    document.open_section({"bare", "pop", ""});
    EXPECT_EQ(document.str(),
              "</data>\n\n <A NAME=\"13_12_26at11_28_50_shared haplotypes\"></A> \n<data>\n\n"
              "Reference: </data>\n"
              "<Reference>Fu's test of neutrality. Genetics 147:915 (1997)</Reference>\n<data>\n"
              "</data>\n<Reference>Markov chain Hardy-Weinberg test. Biometrics 48:361 (1992)</Reference>\n"
              "<Reference>Exact genotype probabilities. Ann. Math. Stat. 20:91 (1949)</Reference>\n<data>\n"
              "</data> <table pop=\"a&quot;&lt;b\" time=\"13/12/26 at 11:28:50\">\n\n"
              "text\n</table> <data>\n\n"
              "</data> <bare time=\"13/12/26 at 11:28:50\">\n");
}

TEST(Document, HtmlFormHasNoSections) {
    StringDocument document(Form::html);
    write_sample_text(document);
    EXPECT_EQ(document.str(),
              "<A NAME=\"13_12_26at11_28_50_shared haplotypes\"></A>\n"
              "Reference: <i>Fu's test of neutrality. Genetics 147:915 (1997)</i>\n"
              "           <i>Markov chain Hardy-Weinberg test. Biometrics 48:361 (1992)</i>\n"
              "           <i>Exact genotype probabilities. Ann. Math. Stat. 20:91 (1949)</i>\n"
              "text\n");
}

TEST(Document, TreeEntriesNestByLevelAndSurviveAnyLabel) {
    StringDocument document;
    document.add_result_folder(1, "", "Run");
    document.add_tree_folder(2, "Samples");
    document.add_result_link(2, "_a b", "<\"x\\");
    EXPECT_EQ(document.tree(),
              "\taux1 = insFld(foldersTree, gFld(\"Run\", \"page.htm#13_12_26at11_28_50\"))\n"
              "\t\taux2 = insFld(aux1, gFld(\"Samples\", \"\"))\n"
              "\t\tinsDoc(aux2, gLnk(\"R\", \"&lt;&quot;x\\\\\", \"page.htm#13_12_26at11_28_50_a%20b\"))\n");
}

TEST(Escaping, PadsByTheVisibleLength) {
    StringDocument document;
    document << escaped("a<b", 5) << '|' << escaped_left("&\x01", 4) << '|' << std::setw(3) << escaped(">")
             << '|';
    document.escaping() << "\"x\" " << '&' << std::setw(3) << "<";
    EXPECT_EQ(document.str(), "  a&lt;b|&amp;?  |  &gt;|\"x\" &amp;  &lt;");
    EXPECT_EQ(encode_link("C:\\my data/it's #1 100%.htm"), "C:/my%20data/it%27s%20%231%20100%25.htm");
}

TEST(Citations, EveryCitedAnchorGivesTheMethodAndItsSource) {
    // A method, then a journal's volume and first page or a book's title, then the year the anchor ends in.
    const std::regex citation(R"([A-Z][^.]*\. [A-Z][A-Za-z. ]*( [0-9]+:[0-9]+)? \(([0-9]{4})\))");
    for (int method = 0; method <= static_cast<int>(Method::selection_scan); ++method) {
        for (const auto anchor : cited_anchors(static_cast<Method>(method))) {
            const std::string text(get_reference(anchor));
            std::smatch parts;
            ASSERT_TRUE(std::regex_match(text, parts, citation)) << anchor << ": " << text;
            EXPECT_EQ(parts[2].str(), anchor.substr(anchor.size() - 4)) << anchor;
            EXPECT_LE(text.size(), 59u) << text;
        }
    }
    for (const auto unknown : {"", "AMOVA_1992", "amova_199", "amova_19920"})
        EXPECT_EQ(get_reference(unknown), "");
}

}  // namespace
}  // namespace korv
