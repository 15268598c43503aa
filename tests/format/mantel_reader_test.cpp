#include <gmock/gmock.h>

#include <sstream>

#include "core/errors.hpp"
#include "format/project_reader.hpp"
#include "support/scratch_folder.hpp"

namespace korv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The section's first line is line 11.
const std::string head = R"([Profile]
NbSamples=1
DataType=FREQUENCY
GenotypicData=0
[Data]
[[Samples]]
SampleName="a"
SampleSize=2
SampleData={
h1 2 }
)";
const std::string sizes = "[[Mantel]]\nMatrixSize=3\nMatrixNumber=2\n";
const std::string labels = "YMatrixLabels={ a \"b b\" c }\n";
const std::string matrix = "DistMatMantel={\n0\n1 0\n2 3 0\n}\n";
const std::string used = "UsedYMatrixLabels={ a c }\n";

class MantelReader : public testing::Test {
protected:
    bool read(const std::string& section) {
        log.str("");
        const MessageRedirection redirection(log);
        return newOpen(project, ProjectText(head + section));
    }

    Project project;
    const Mantel& mantel = project.mantel;
    std::ostringstream log;
};

TEST_F(MantelReader, CustomYComesFirstAndAMatrixMayBeExternal) {
    const test::ScratchFolder folder;
    test::write_file("far.txt", "0\r\n7\t0 99\r\n-8 9e1 0\r\nnot read");
    ASSERT_TRUE(read("[[Mantel]]\nymatrix='Custom'\nMatrixSize=3.7\nYMatrixLabels={ a\n\"b b\" # two\n c}\n" +
                     matrix + "DistMatMantel={\n0\n4 0\n5 6 0}\nDistMatMantel=EXTERN \"far.txt\"\n" +
                     "MatrixNumber=3\nUsedYMatrixLabels={\nc a\n}"))
        << log.str();
    EXPECT_EQ(mantel.YMatrix, YMatrixKind::custom);
    EXPECT_THAT(mantel.YMatrixLabels, ElementsAre("a", "b b", "c"));
    EXPECT_THAT(mantel.UsedYMatrixLabels, ElementsAre("c", "a"));
    EXPECT_THAT(mantel.MatY.row(2), ElementsAre(2, 3, 0));
    EXPECT_THAT(mantel.MatX1.row(2), ElementsAre(5, 6, 0));
    EXPECT_THAT(mantel.MatX2.row(2), ElementsAre(-8, 90, 0));
    EXPECT_THAT(log.str(), HasSubstr("Too many distances are defined on line 2(3 instead of 2)"));
}

TEST_F(MantelReader, NothingCarriesOverToTheNextProject) {
    ASSERT_TRUE(read(sizes + "YMatrix=\"custom\"\n" + labels + matrix + matrix + used));

    ASSERT_TRUE(read(sizes + labels + matrix + used)) << log.str();
    EXPECT_EQ(mantel.YMatrix, YMatrixKind::fst);
    EXPECT_EQ(mantel.MatX1(2, 1), 3);

    ASSERT_TRUE(read(""));
    EXPECT_TRUE(mantel.UsedYMatrixLabels.empty());
}

TEST_F(MantelReader, RefusesFaultySections) {
    const std::pair<std::string, std::string> cases[] = {
        {sizes + "YMatrix = fst", "Invalid YMatrix type (\" fst\")defined on line 14."},
        {sizes + "YMatrix \"fst\"", "Missing '=' sign after keyword \"YMatrix\" on line 14."},
        {"[[Mantel]]\nMatrixSize=2", "Value of MatrixSize needs to be at least 3."},
        {"[[Mantel]]\nMatrixSize=4x", "Bad value (\"4\") assigned to MatrixSize on line 12."},
        {"[[Mantel]]\nMatrixSize=1e10", "Bad value (\"1e+10\") assigned to MatrixSize"},
        {"[[Mantel]]\nMatrixNumber=3.5", "Invalid value (3) assigned to MatrixNumber"},
        {"[[Mantel]]\n" + labels, "YMatrixLabels found on line 12 before MatrixSize"},
        {sizes + labels + "MatrixSize=4", "MatrixSize found on line 15 after"},
        {sizes + matrix + "MatrixSize=3", "MatrixSize found on line 19 after"},
        {sizes + "YMatrixLabels={ a b c\nd }", "Too many labels found on line 15. Check YMatrixLabels"},
        {sizes + "YMatrixLabels={ a b }", "YMatrixLabels section (2 instead of 3)"},
        {sizes + "YMatrixLabels=\na b c }", "Missing opening brace in YMatrixLabels"},
        {sizes + "YMatrixLabels={ a b c\n" + matrix, "Missing closing brace in YMatrixLabels"},
        {sizes + labels + "UsedYMatrixLabels={ a c", "Missing closing brace in UsedYMatrixLabels"},
        {sizes + labels + "UsedYMatrixLabels={ a C }", "Label \"C\" defined on line 15 has not been defined"},
        {sizes + labels + "UsedYMatrixLabels={ a }", "Too few labels (1)"},
        {sizes + "DistMatMantel={\n0\n1\n", "Unable to read distance #2 on line 16."},
        {sizes + "DistMatMantel={\n0\n", "Unable to read distance #1 on line 16."},
        {sizes + "DistMatMantel={\n0\nnan 0\n", "Bad value (\"nan\") for distance #1 on line 16."},
        // A file that ends early is read up to one line past its last.
        {sizes + "DistMatMantel={\n0\n1 0\n2 3 0\n",
         "No closing brace in distance matrix definition up to line 18."},
        {sizes + "DistMatMantel={\n0\n1 0\n2 3 0\n\n\n", "definition up to line 20."},
        {sizes + "DistMatMantel={\n0\n1 0\n2 3 0", "definition up to line 18."},
        {"[[Mantel]]\nMatrixSize=2000000000\nDistMatMantel={", "2000000000 rows were expected, but only 0"},
        {sizes + "DistMatMantel=EXTERN \"absent.txt\"", "External file \"absent.txt\" listed on line 14"},
        {sizes + labels + matrix + matrix + matrix + used, "number of matrices defined (4 instead of 2)"},
        {sizes + labels + matrix, "Keyword \"UsedYMatrixLabels\" not found in Mantel section."},
    };
    for (const auto& [section, complaint] : cases) {
        EXPECT_FALSE(read(section)) << section;
        EXPECT_THAT(log.str(), HasSubstr(complaint)) << section;
    }
}

}  // namespace
}  // namespace korv
