#include "format/project_reader.hpp"

#include <gmock/gmock.h>

#include <filesystem>

#include "format/cleaner.hpp"
#include "format/project_writer.hpp"
#include "support/opened_project.hpp"
#include "support/scratch_folder.hpp"

namespace korv::test {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string three_samples =
    "[[Samples]]\nSampleName=\"A\"\nSampleSize=1\nSampleData={\nh1 1 x\n}\n"
    "SampleName=\"B\"\nSampleData={\nh2 1 y\n}\nSampleName=\"A\"\nSampleData={\nh1 1\n}\n[[Structure]]\n";
const std::string three_samples_data = "A(1) h1*1: x;B(1) h2*1: y;A0(1) h1*1: x;";

std::string matrix(std::string_view keys, std::string_view rows) {
    return "[[DistanceMatrix]]\n" + std::string(keys) + "\nMatrixData={\n" + std::string(rows) + "\n" +
           one_sample("a 2 x");
}

TEST(ProjectReader, SpellingDoesNotChangeTheData) {
    const ScratchFolder folder;
    write_file("in/data/pop.txt", "\xEF\xBB\xBFi-1\t1 10-11\r\n\t10-12 # second\r\ni-2 1 10-?\r\n9-?");
    const std::string external = "[[Samples]]\nSampleName=\"P\"\nSampleSize=2\nSampleData=EXTERN ";
    const std::pair<std::string, std::string> spellings[] = {
        {"", one_sample("i-1 1 10 11\n10 12\ni-2 1 10 ?\n9 ?")},
        {"locusseparator = tab\r",
         one_sample("\ti-1\t1\t10\t11 \r\n\t10\t12\r\n\r\n#\ni-2  1e0  10 ?\n9 ? }")},
        {"LocusSeparator=','", one_sample("i-1 1 10,11\n10, 12\ni-2,1,10,,?\n9,?")},
        {"LocusSeparator='-'", external + "\"data/pop.txt\""},
        {"LocusSeparator='-'", external + "\"data\\pop.txt\""},
        {"LocusSeparator='-'", external + '"' + (folder.path() / "in/data/pop.txt").string() + '"'},
    };
    for (const auto& [keys, data] : spellings) {
        const OpenedProject opened(project_file("GenotypicData=1\n" + keys, data), "in/p.kvp");
        EXPECT_TRUE(opened.read) << opened.log.str();
        EXPECT_EQ(opened.data(), "P(4) i-1*1: 10 11 / 10 12 i-2*1: 10 ? / 9 ?;") << data;
    }
}

TEST(ProjectReader, ReadsWhatIsAccepted) {
    const struct {
        std::string keys, data, expected, logged;
    } cases[] = {
        {"Frequency=REL", one_sample("a 0.25 x\nb 0.25 y\nc 0.5 z", 10), "P(11) a*3: x b*3: y c*5: z;", ""},
        {"Frequency=REL", one_sample("a 0.9 x", 10), "P(9) a*9: x;", "sum of Relative frequencies=0.900000"},
        {"", one_sample("a 2.5 x\nb 0 y\na 1"), "P(3.5) a*2: x a*1: x;", "(SampleSize=2; Sum. Freq.=3)"},
        {"", one_sample("a 1 x\na 1 x"), "P(2) a*1: x a*1: x;",
         "a defined on line 14 has already been defined"},
        {"DataType=frequency", one_sample("a 2 ignored"), "P(2) a*2:;", ""},
        {"DataType=DNA\nLocusSeparator='\\0'", one_sample("a 2 AC GT"), "P(2) a*2:ACGT;", ""},
        {"LocusSeparator='.'", one_sample("a.1 2.0 x.y"), "P(2) a.1*2: x y;", ""},
        {"LocusSeparator=',;'", one_sample("a 2 x,y"), "P(2) a*2: x,y;", "Invalid value (',;\") assigned to"},
        {"GenotypicData=1", one_sample("i 1 x\ny\nhalf 1 x"), "P(2) i*1: x / y;",
         "(SampleSize=2; Sum. Freq.=1)"},
        {"LocusSeparator=';'", "[[HaplotypeDefinition]]\nHaplList={\nb x;y\na x;z}\n" + one_sample("a 2"),
         "P(2) a*2: x z;", ""},
        {"", "[[Samples]]\nSampleName=\"P\"\nSampleData=EXTERN \"absent\"", "P(0);", "cannot be open"},
        {"", three_samples + "NbGroups=2\nGroup={\"B\", \"A\"}\nGroup=\n{\n\"A0\"\n}\n",
         three_samples_data + "{B;A;}{A0;}", "3 samples are actually listed in project file, while 1 are"},
        {"", three_samples + "NbGroups=1\nGroup={\"B\" A}\nGroup={\"A0\"}\nDataType=DNA",
         three_samples_data + "{B;A;}", "Structure::NewReadStructure"},
    };
    for (const auto& [keys, data, expected, logged] : cases) {
        const OpenedProject opened(project_file(keys, data));
        EXPECT_TRUE(opened.read) << opened.log.str();
        EXPECT_EQ(opened.data(), expected);
        EXPECT_THAT(opened.log.str(), HasSubstr(logged));
    }
}

TEST(ProjectReader, RefusesFaultsAndSaysWhere) {
    const std::string list = "[[HaplotypeDefinition]]\nHaplList={\n";
    const struct {
        std::string keys, data, logged;
    } cases[] = {
        {"NbSamples=nan", "", "Line #7 : Bad value after keyword 'NbSamples'"},
        {"", "", "Section \"Samples\" not found in project."},
        {"", "[[Structure]]", "[STRUCTURE] section defined before the [SAMPLES] section."},
        {"", one_sample("a -1 x"), "Problem reading haplotype frequency (\"-1\") on line 13 ."},
        {"", one_sample("a 2e9 x\nb 2e9 y"), "Problem reading haplotype frequency (\"2e9\") on line 14 ."},
        {"", one_sample("a"), "Unable to read haplotype \"a\" frequency on line 13"},
        {"", one_sample("a 2"), "Haplotype \"a\" listed on line 13 is undefined."},
        {"", one_sample("a 1 x\nb 1 x y"),
         "haplotype \"b\" is different (2) from that previously defined (1)"},
        {"", one_sample("a 1 x\na 1 y"), "does not match its previous definition"},
        {"", one_sample("a 2 x\nsamplename=\"Q\""), "New section found on line 14"},
        {"DataType=MICROSAT", one_sample("a 2 1x"), "invalid MICROSAT data"},
        {"GenotypicData=1", one_sample("i inf x\ny"), "Problem reading genotype frequency (\"inf\")"},
        {"GenotypicData=1", one_sample("i 1 x\n\ny"), "genotype \"i\" is different (0)"},
        {"GenotypicData=1\nLocusSeparator=','", one_sample("i 1 x,y\nx"), "genotype \"i\" is different (1)"},
        {"", one_sample("a 2 x") + "SampleName=\"Q\n", "invalid value assigned to \"SampleName\""},
        {"", one_sample("a 2 x") + "SampleSize=1e10\n", "invalid value assigned to \"SampleSize\""},
        {"", one_sample("a 2 x") + "SampleData={\n}", "data is defined for population #2"},
        {"", list + "a x\na y\n}", "\"a\" listed on line 12 is already defined previously"},
        {"", list + "a x\n" + one_sample("a 2"), "Missing closing brace in Haplotype definition list"},
        {"", matrix("MatrixSize=0.5", "}"), "Unable to read MatrixSize on line 10"},
        {"", matrix("MatrixSize=2000000000", "a b\n}"),
         "Only 2 labels were found while 2000000000 were expected"},
        {"", matrix("MatrixSize=3", "a b c\n0\n1 0\n2\n}"), "Unable to read distance #2 on line 15"},
        {"", matrix("MatrixSize=2", "a b\n0\nnan 0\n}"), "Bad value (\"nan\") for distance #1"},
        {"", matrix("MatrixSize=1", "a\n0"), "No closing brace in Matrix Data"},
        // At the end of the file a row is read from one line past the last.
        {"", "[[DistanceMatrix]]\nMatrixSize=2\nMatrixData={\na b\n0\n",
         "Unable to read distance #1 on line 14."},
        {"", "[[DistanceMatrix]]\nMatrixSize=2\nLabelPosition=COLUMN\nMatrixData={\na 0",
         "Unable to read label #2 on line 14."},
        {"", three_samples + "NbGroups=-1", "invalid value assigned to \"NbGroups\""},
        {"", three_samples + "NbGroups=1\nGroup={\"A\"}\nNbGroups=2\nGroup={\"B\"}",
         "assigned to \"NbGroups\""},
        {"", three_samples + "NbGroups=2\nGroup={\"A\"}\nGroup={\n[[Mantel]]",
         "2were expected, while 1 have"},
        {"", three_samples + "NbGroups=1\nGroup={\"a\"}",
         "Sample \"a\" defined in Group #1 on line 25 has not"},
        {"", three_samples + "NbGroups=2\nGroup={\"A\"}\nGroup={\"A\"}", "alredy included in group #1."},
        {"", three_samples + "NbGroups=1\nGroup={A}", "Group # 1. It does not contain any population sample"},
    };
    for (const auto& [keys, data, logged] : cases) {
        const OpenedProject opened(project_file(keys, data));
        EXPECT_FALSE(opened.read) << data;
        EXPECT_THAT(opened.log.str(), HasSubstr(logged));
    }
}

TEST(ProjectReader, AnUnreadableMatrixNameCostsOnlyTheName) {
    for (const std::string name_line : {"MatrixName=m", "MatrixName=\"m"}) {
        const OpenedProject opened(project_file("", matrix(name_line + "\nMatrixSize=2", "a b\n0\n1 0\n}")));
        EXPECT_TRUE(opened.read) << opened.log.str();
        EXPECT_EQ(opened.project.user_dist_mat.MatrixName, "undefined");
        EXPECT_THAT(opened.project.user_dist_mat.row(1), ElementsAre(1, 0));
        EXPECT_EQ(opened.data(), "P(2) a*2: x;");
        EXPECT_THAT(opened.log.str(), HasSubstr("\tWarning: Unable to read MatrixName on line 10\n"));
        EXPECT_THAT(opened.log.str(),
                    ContainsRegex("WARNING # [0-9]+] from function \"Project::newOpen\\(\\)\" : "
                                  "error while reading distance matrix\n"));
    }
}

TEST(ProjectReader, QuotedTextsAreNeverKeywords) {
    const ScratchFolder folder;
    write_file("DistanceMatrix.txt", "a\r\nb 1.5\r\nc 2 3 0 9");
    const OpenedProject opened(project_file(
        "Frequency=REL\nTitle='DataType, \nTitle=\"NbSamples, [Samples]\"\nLocusSeparator=','",
        "[[DistanceMatrix]]\nMatrixName=\"allele frequency\"\nMatrixSize=3\nLabelPosition=COLUMN\n"
        "MatrixData=EXTERN \"DistanceMatrix.txt\"\n[[Samples]]\nSampleName=\"group, "
        "{SampleData}\"\nSampleSize=4\n"
        "SampleData={\na 1 x\n}\n[[Structure]]\nStructureName=\"EXTERNAL samples\"\nNbGroups=1\n"
        "Group={\n\"group, {SampleData}\"\n}"));
    ASSERT_TRUE(opened.read) << opened.log.str();
    EXPECT_EQ(opened.project.profile.Title, "NbSamples, [Samples]");
    EXPECT_EQ(opened.data(), "group, {SampleData}(4) a*4: x;{group, {SampleData};}");
    const DistMat& distances = opened.project.user_dist_mat;
    EXPECT_THAT(distances.HaplLabels, ElementsAre("a", "b", "c"));
    EXPECT_THAT(distances.row(1), ElementsAre(1.5, 0));
    EXPECT_THAT(distances.row(2), ElementsAre(2, 3, 0));
    EXPECT_THAT(opened.log.str(), HasSubstr("Too many distances are defined on line 3(4 instead of 3)"));
}

TEST(ProjectReader, ATruncatedFileNeverGivesAnEmptyGroup) {
    const std::string text =
        project_file("",
                     "[[HaplotypeDefinition]]\nHaplList={\nh3 z\n}\n[[DistanceMatrix]]\nMatrixSize=2\n"
                     "MatrixData={\nh1 h2\n0\n1 0\n}\n" +
                         three_samples + "NbGroups=2\nGroup={\n\"A\"\n}\nGroup={\n\"B\"\n}\n");
    for (std::size_t length = 0; length <= text.size(); ++length) {
        const OpenedProject opened(text.substr(0, length));
        if (!opened.read) continue;
        EXPECT_THAT(opened.project.structure.NbGroups(), testing::AnyOf(0, 2)) << length;
        for (const TGroup& group : opened.project.structure.Groups) EXPECT_FALSE(group.empty()) << length;
    }
}

TEST(ProjectWriter, WhatIsWrittenReadsBack) {
    const std::string structure = "[[Structure]]\nStructureName=\"s\"\nNbGroups=1\nGroup={\"P\"}";
    for (const std::string& text : {
             project_file("Frequency=REL\nMissingData='n'",
                          one_sample("a 0.3 x n\nb 0.7 y y", 10) + structure),
             project_file("GenotypicData=1",
                          one_sample("a_rather_long_identifier 12345678 x\ny") + structure),
             project_file("DataType=FREQUENCY", one_sample("a 2")),
             project_file("DataType=DNA\nLocusSeparator=NONE", one_sample("a 2 ACGT")),
         }) {
        const OpenedProject first(text);
        std::ostringstream written;
        write_profile(written, first.project.profile);
        write_section(written, first.project.samples);
        write_section(written, first.project.structure);
        const OpenedProject second(written.str());
        EXPECT_TRUE(second.read) << second.log.str();
        EXPECT_EQ(second.data(), first.data());
        EXPECT_EQ(second.project.profile.MissingData, first.project.profile.MissingData);
    }
}

TEST(Cleaner, WritesAndDeletesOnlyItsOwnCopy) {
    const ScratchFolder folder;
    write_file("v1.0/pop.txt", "a 1 x");
    write_file("v1.0/p.kvp",
               "  Title=\"a;b\"\t# note\r\nLocusSeparator=';'\nSampleData=EXTERN \"../pop.txt\"\n"
               "SampleData={\nh 1 x;;y\n}\nx;y");
    {
        cleaner copies;
        ASSERT_TRUE(copies.clean_files(*ProjectText::load("v1.0/p.kvp")));
        EXPECT_EQ(copies.first_file_name(), "v1.0/p.res/p.kvp");
        EXPECT_EQ(read_file("v1.0/p.res/p.kvp"),
                  " Title=\"a;b\"\nLocusSeparator=WHITESPACE\nSampleData=EXTERN \"../pop.txt\"\n"
                  "SampleData={\nh 1 x y\n}\nx;y\n\n\n");
    }
    EXPECT_TRUE(std::filesystem::is_empty("v1.0/p.res"));
    EXPECT_EQ(read_file("v1.0/pop.txt"), "a 1 x");
}

}  // namespace
}  // namespace korv::test
