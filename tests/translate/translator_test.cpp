#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/run_project.hpp"
#include "support/scratch_folder.hpp"

namespace korv {
namespace {

using test::Files;
using test::files_here;
using test::read_file;
using test::write_file;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;

class Translation : public testing::Test {
protected:
    /// The exit status. `record` is the control file from the input format on.
    int run(const std::string& record) {
        write_file("kvl_run.txt", "\ntranslate\n" + record + "\n");
        return test::run_program({"run_silent"}).status;
    }

    std::string convert(const std::string& from, const std::string& to, const std::string& input,
                        const std::string& options = "", int status = 0) {
        write_file("in.txt", input);
        EXPECT_EQ(run(from + '\n' + to + "\nin.txt\nout.txt\n" + options), status) << log();
        return read_file("out.txt");
    }

    /// The imported project, which must run.
    std::string import(const std::string& from, const std::string& input, const std::string& options = "") {
        const std::string project = convert(from, "Korvanel", input, options);
        const auto analysis = test::run_project(project, "TaskNumber=1");
        EXPECT_EQ(analysis.status, 0) << analysis.log;
        return project;
    }

    static std::string log() { return read_file("Korvanel_log.txt"); }

    /// The files of a listing, with those that every translation may leave.
    static std::vector<std::string> with_program_files(std::vector<std::string> files) {
        files.insert(files.end(),
                     {"in.txt", "kvl_run.txt", "Korvanel_log.txt", "korvanel.ini", "randseed.txt", "in.res"});
        return files;
    }

private:
    test::ScratchFolder folder_;
};

std::string project(const std::string& profile, const std::string& data) {
    return "[Profile]\nTitle=\"T\"\nNbSamples=2\n" + profile + "\n[Data]\n" + data;
}

std::string two_samples(const std::string& first, const std::string& second,
                        const std::string& name = "Lake") {
    return "[[Samples]]\nSampleName=\"" + name + "\"\nSampleSize=3\nSampleData={\n" + first +
           "\n}\nSampleName=\"Hill\"\nSampleSize=2\nSampleData={\n" + second + "\n}\n";
}

const std::string haploid = "GenotypicData=0\nDataType=DNA\nLocusSeparator=NONE";
const std::string diploid = "GenotypicData=1\nGameticPhase=0\nDataType=STANDARD\nLocusSeparator=WHITESPACE";
const std::string structure =
    "[[Structure]]\nStructureName=\"S\"\nNbGroups=2\nGroup={\n\"Hill\"\n}\nGroup={\n";
const std::string distances = "b a\n0\n1234.5 0\n";

std::string grouped_project(const std::string& matrix, const std::string& name = "Lake") {
    return project(haploid, "[[DistanceMatrix]]\nMatrixSize=2\nLabelPosition=LINE\n" + matrix + '\n' +
                                two_samples("a 2 AC\nb 1 AT", "b 2 AT", name) + structure + '"' + name +
                                "\"\n}\n");
}

TEST_F(Translation, ReadsGenepopAsPeopleWriteIt) {
    const std::string input =
        "\r\nA \"pop\" #1 \r\npopLoc\r\nL2\r\nPop\r\npop1_01 ,\t0102\t003004\r\nin d#,\r\n0201\r\n123\r\n"
        "POP\r\npop x\r\npop1_01, 0000 0404";
    EXPECT_THAT(
        import("Genepop", input, "1"),
        AllOf(HasSubstr("with format \"GenePop\" \n\n[Profile]\n\n\t Title=\"A  pop  _1\"\n\t NbSamples=2\n"),
              HasSubstr("# popLoc\n# L2\n"), HasSubstr("# error in definition of allele 123\n"),
              HasSubstr(" pop1_01_1   1  1 3 \n" + std::string(35, ' ') + "2 4 \n")));
    EXPECT_THAT(
        log(),
        AllOf(HasSubstr("Warning: 1 genotype(s) of neither 4 nor 6 digits became missing data\n\tdone.\n"),
              EndsWith("    Writing  out.txt... done.\n")));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files.push_back(entry.path().filename());
    EXPECT_THAT(files, testing::IsSubsetOf({"in.txt", "out.txt", "kvl_run.txt", "Korvanel_log.txt",
                                            "korvanel.ini", "randseed.txt"}));

    EXPECT_THAT(
        convert("Korvanel", "Genepop", read_file("out.txt")),
        EndsWith("Locus_2\nPOP\npop1_01_1, 0102 0102 \nind__2, 0201 0000 \nPOP\npop1_01_1, 0000 0202 \n"));
    // As haplotypes, the two namesakes must be told apart.
    EXPECT_THAT(convert("Korvanel", "Genepop", import("Genepop", input, "0")),
                EndsWith("POP\npop1_01_1_1 , 0000 0400 \n"));
}

TEST_F(Translation, WidensGenepopCodesAndRefusesMoreThanThreeDigits) {
    const auto with_alleles = [](int count) {
        std::string lines;
        for (int i = 1; i <= count; ++i) lines += "i 1 a" + std::to_string(i) + "\na1\n";
        return project(diploid, two_samples(lines, "j 1 a2\n?"));
    };
    EXPECT_THAT(convert("Korvanel", "Genepop", with_alleles(99)), EndsWith("i, 9901 \nPOP\nj, 0200 \n"));
    EXPECT_THAT(convert("Korvanel", "Genepop", with_alleles(120)), EndsWith("i, 120001 \nPOP\nj, 002000 \n"));
    convert("Korvanel", "Genepop", with_alleles(1000), "", 1);
    EXPECT_THAT(log(), HasSubstr("Impossible"));
}

TEST_F(Translation, KeepsLongSequencesAndClashingNamesThroughPhylipAndMega) {
    const std::string first(20000, 'A'), second(20000, 'C');
    const std::string phylip =
        convert("Mega", "Phylip", "#mega\nTITLE:t\n\n#Hap_001\t" + first + "\n#Hap_002 " + second + '\n');
    EXPECT_EQ(phylip, "2     20000\nHap_000   " + first + "\nHap_000_1 " + second + '\n');
    EXPECT_THAT(convert("Phylip", "Mega", phylip),
                EndsWith("\n\n#Hap_0000  " + first + "\n#Hap_000_10  " + second + "\n\n\n"));
}

TEST_F(Translation, ChoosesThePhylipLayoutAndChecksTheTaxonCount) {
    EXPECT_THAT(import("Phylip", "\n 2\t5 I\r\nH. sap #1 ACG TA\r\n\r\nH. sap #1 ACG TT\r\n"),
                AllOf(HasSubstr("=NONE"), HasSubstr("{\nH._sap__1  1 ACG TA\nH._sap__1_1 1 ACG TT\n}")));
    EXPECT_THAT(import("Phylip", "1 2\na         1 2\n"), HasSubstr("=WHITESPACE"));
    convert("Phylip", "Korvanel", "1 8\na         ACGT\n\n          ACGT\n", "", 1);
    EXPECT_THAT(log(), HasSubstr("announces 1 taxa but has 2"));
}

TEST_F(Translation, RefusesPhylipNamesThatGiveOrTakeSites) {
    for (const std::string line : {"b\tACGTACGTACGT", "Homo_sapiens ACGTACGTACGT", "b         ACGT"}) {
        convert("Phylip", "Korvanel", "1 12\n" + line, "", 1);
        EXPECT_THAT(log(), HasSubstr("Taxon 1 does not have 12 sites")) << line;
    }
}

TEST_F(Translation, ImportsNamesThatAreKeywordsAndAnEmptyTitle) {
    EXPECT_THAT(import("Genepop", "T\nL\nPOP\nSampleName, 0102\n", "1"), HasSubstr(" Sample_Name_1 "));
    EXPECT_THAT(log(), HasSubstr("\tReading  in.txt ...\tdone.\n"));
    EXPECT_THAT(import("Mega", "#mega\nTITLE:\n#samplenameSAMPLENAME A\n"),
                HasSubstr("sample_nameSAMPLE_NAME 1"));

    std::string untitled = project(diploid, two_samples("i 3 1\n2", "j 2 1\n1"));
    untitled.replace(untitled.find("\"T\""), 3, "\"\"");
    EXPECT_THAT(import("Biosys", convert("Korvanel", "Biosys", untitled)), HasSubstr("NbSamples=2"));
}

TEST_F(Translation, WarnsThatFrequencyDataHaveNoAlleles) {
    const std::string input =
        project("GenotypicData=0\nDataType=FREQUENCY\nLocusSeparator=NONE", two_samples("a 3", "b 2"));
    for (const std::string format : {"Genepop", "Phylip", "Mega"}) {
        convert("Korvanel", format, input);
        EXPECT_THAT(log(), HasSubstr("names but no alleles")) << format;
    }
}

TEST_F(Translation, SplitsGenotypesIntoTwoTaxa) {
    const std::string input = project("GenotypicData=1\nGameticPhase=1\nDataType=DNA\nLocusSeparator=NONE",
                                      two_samples("Ind1 1.95 AC\n     AT", "Ind2 1 GG\n  GC"));
    EXPECT_THAT(
        convert("Korvanel", "Phylip", input),
        AllOf(HasSubstr("  a single population.\n  The original data"),
              EndsWith("  genotype.\n6     2\nInd100    AC\nInd101    AT\nInd110    AC\nInd111    AT\n"
                       "Ind200    GG\nInd201    GC\n")));
}

TEST_F(Translation, ReadsInterleavedMegaWithItsDistances) {
    EXPECT_THAT(
        import("Mega", "#mega\nTITLE: t\nnote\n\n#a AC\"x\"G\n  T\n#b ACGA\n\n\n#b C\n#a G\n\n0.5\n\n"),
        AllOf(HasSubstr("Title= \" : t \"\n#note\n"),
              HasSubstr("MatrixData={ \na b \n0.0\n0.5 0.0\n}\n\t [[Samples]]"),
              HasSubstr("a 1 ACGTG\nb 1 ACGAC\n")));
    EXPECT_THAT(import("Mega", "#mega\nTITLE: t\n#a\n#b\n\nname\n0.5\n"), HasSubstr("SampleName=\"name\""));
}

TEST_F(Translation, ExpandsTheMatrixToMegasTaxa) {
    const std::string mega = convert("Korvanel", "Mega", grouped_project("MatrixData={\n" + distances + "}"));
    EXPECT_THAT(
        mega, EndsWith("#a0  AC\n#a1  AC\n#b0  AT\n#b0_1  AT\n#b1  AT\n\n\n\n0.000  \n1234.500  1234.500  \n"
                       "1234.500  1234.500  0.000  \n1234.500  1234.500  0.000  0.000  \n"));
    EXPECT_THAT(import("Mega", mega), HasSubstr("MatrixSize=5"));
}

TEST_F(Translation, CarriesGenotypesThroughBiosys) {
    const std::string biosys = convert(
        "Korvanel", "Biosys", project(diploid, two_samples("longname1 2 1 abc\n22 ?", "j 1 1 x\n1 x")));
    EXPECT_EQ(biosys,
              "T\nNOTU=2, NLOC=2, NALL=10, CRT;\n(2(1X,A7))\nLOCI00 LOCI01 \n\nSTEP DATA:\nDATYP=1,ALPHA\n"
              "(A7,3X,2(1X,A3,A3))\n0   Lake            \nlongnam    1  22  abc?  \nlongnam    1  22  abc?  "
              "\nNEXT\n"
              "1   Hill            \nj          1  1   x  x  \nNEXT\nEND;\n");
    EXPECT_THAT(convert("Biosys", "Genepop", biosys),
                EndsWith("POP\nlongnam, 0102 0100 \nlongnam, 0102 0100 \nPOP\nj, 0101 0303 \n"));
}

TEST_F(Translation, ReadsTheThreeBiosysKinds) {
    const std::string head = "Test\nNOTU=1, NLOC=2;\nstep data\nDATYP=";
    const std::pair<std::string, std::string> cases[] = {
        {"1\n(A3,1X,1(1X,A1,A1)/1(1X,A1,A1))\nP\na b   B\n C\nEND;\n", "{\na_b 1 ? C \n\t\t B ? \n}\n"},
        {"1\n(A1,0X,2(1X,A1,A0))\nP\na A B\na A C\n", "{\na 1 A B \na_1 1 A C \n}\n"},
        {"2\n(2X,2(1X,A1,A1,1X,I2))\nNEXT\nP\nL1 AB  1 BB  0\nL2 CC  1 CD  1\n",
         "SampleSize=2\n\t\t SampleData={\nind1   1   A C\n             B C\nind2   1   ? C\n             ? "
         "D\n}\n"},
        {"3\n(2X,2(1X,A1,A1,1X,F4.3))\nP\nSIZE    100\nL1 AA 0290 AB .710\nL2 CC 0.29 DD  71\n",
         "ind29   1   A C\n             A C\nind30   1   A D\n             B D\n"},
    };
    for (const auto& [data, expected] : cases)
        EXPECT_THAT(import("Biosys", head + data), HasSubstr(expected));
    EXPECT_THAT(read_file("out.txt"), EndsWith("ind100   1   A D\n             B D\n}\n\n\n"));

    for (const char* faulty :
         {"4\n", "1\n(3X,2(1X,A1,A1))\n", "1\n(A3,1X,2(1X,A-1,A1))\n", "1\n(A3,1X,2(1X,A1,A1))\n",
          "2\n(2X,2(1X,A1,A1,2X,I2))\n", "2\n(2X,2(1X,A1,A1,1X,I2))\nP\nL1 AB  1\n"}) {
        convert("Biosys", "Korvanel", head + faulty, "", 1);
        EXPECT_THAT(log(), HasSubstr("\tfailed.\n")) << faulty;
    }
}

TEST_F(Translation, KeepsCountsGroupsAndDistancesThroughTavernix) {
    const std::string original = grouped_project("MatrixName=\"m.dis\"\nMatrixData={\n" + distances + "}");
    const std::string main_file = convert("Korvanel", "Tavernix", original);
    EXPECT_EQ(main_file, "2 T\n2 \n1 \n");
    EXPECT_EQ(read_file("Lake1.pop"), "3 Lake\na  2\nb  1\n");
    const std::string matrix = read_file("m.dis");
    EXPECT_EQ(matrix, "b a \n   0.00000\n1234.50000   0.00000");

    const std::string imported = convert("Tavernix", "Korvanel", main_file, "m.dis\nLake");
    // AMOVA needs a group of several samples.
    const auto fst = [&](const std::string& text, const std::string& members) {
        const std::string pooled =
            text.substr(0, text.find("NbGroups")) + "NbGroups=1\nGroup={\n" + members + "\n}\n";
        const auto analysis = test::run_project(pooled, "TaskNumber=512 HaplAMOVA=1", {{"m.dis", matrix}});
        return test::number_after(analysis.text, "FST :");
    };
    EXPECT_EQ(fst(imported, "\"Lake1\" \"Lake2\""), fst(original, "\"Lake\" \"Hill\""));
    EXPECT_THAT(imported, HasSubstr("Group={\n\"Lake2\"\n}\n \t\tGroup={\n\"Lake1\"\n}\n"));

    // A project in another folder still finds the matrix, and a missing population is a failure.
    write_file("sub/keep", "");
    EXPECT_EQ(run("Tavernix\nKorvanel\nin.txt\nsub/p.kvp\nm.dis\nLake"), 0) << log();
    convert("Tavernix", "Korvanel", "1 T\n1 +++\n", "m.dis\nLake", 1);
    EXPECT_THAT(log(), HasSubstr("\t\tPopulation Lake+++.pop not found\n"));
}

TEST_F(Translation, OverwritesNoFileThatTheDataName) {
    write_file("dist_mat.dis", distances);
    write_file("notes.txt", "precious");
    for (const std::string name : {"in.txt", "sub/../notes.txt", "dist_mat.dis", "out.txt", ".."}) {
        const std::string input =
            grouped_project("MatrixName=\"" + name + "\"\nMatrixData=EXTERN \"dist_mat.dis\"", "../x");
        EXPECT_EQ(convert("Korvanel", "Tavernix", input), "2 T\n2 \n1 \n");
        EXPECT_EQ(read_file("in.txt"), input);
        EXPECT_EQ(read_file("notes.txt"), "precious");
        EXPECT_EQ(read_file("dist_mat.dis"), distances);
    }
    EXPECT_THAT(read_file("dist_mat_1.dis"), HasSubstr("1234.50000"));
    EXPECT_THAT(read_file(".._x2.pop"), HasSubstr("Hill"));

    write_file("dum_kvl.kvp", read_file("in.txt"));
    for (const std::string files :
         {"in.txt\n./in.txt", "in.txt\ndist_mat.dis", "in.txt\ndum_kvl.kvp", "dum_kvl.kvp\no"})
        EXPECT_EQ(run("Korvanel\nPhylip\n" + files), 1) << files;
    EXPECT_EQ(read_file("dum_kvl.kvp"), read_file("in.txt"));
    EXPECT_EQ(read_file("dist_mat.dis"), distances);
}

TEST_F(Translation, KnowsAnExternFileHoweverItIsNamed) {
    write_file("out.txt", distances);
    for (const std::string value :
         {"extern \"out.txt\"", "EXTERN out.txt", "EXTERN\n \"out.txt\"", "\"EXTERN\" \"out.txt\""}) {
        EXPECT_EQ(convert("Korvanel", "Mega", grouped_project("MatrixData=" + value), "", 1), distances);
        EXPECT_THAT(log(), HasSubstr("will not overwrite out.txt")) << value;
    }
}

TEST_F(Translation, ReportsFailuresAndWritesNoFaultyData) {
    const std::string genotypes = project(diploid, two_samples("i 3 1\n2", "j 2 1\n1"));
    const struct {
        std::string from, to, input, options;
        std::string reason;  ///< what the log says before the last line
    } cases[] = {
        {"Korvanel", "Genepop", "nonsense", "", "\t\tTranslator is unable to open the Korvanel File\n"},
        {"Korvanel", "Genepop", project(haploid, two_samples("a 3 AC", "b 2 A")), "",
         "\t\tTranslator is unable to use the data of the Korvanel File\n"},
        {"Korvanel", "Mega", genotypes, "", "  character is supposed to be a single allele.\n"},
        {"Korvanel", "Tavernix", genotypes, "", " build a Tavernix file.\n"},
        {"Phylip", "Biosys", "1 1\na         A\n", "", "  BIOSYS format.\n"},
        // Any text taken for a Tavernix file, and a Genepop name without its comma.
        {"Tavernix", "Korvanel", "Notes of mine\n", "m.dis\nLake",
         "\t\tDistance matrix m.dis not found\n\tfailed.\n"},
        {"Genepop", "Korvanel", "T\nL1\nL2\nPOP\na, 0101 0202\nb 0101 0202\nc, 0101 0202\n", "1",
         "phenotypes have different number of loci\n\t\tTranslator is unable to use the data of the Korvanel "
         "File\n"},
    };
    for (const auto& c : cases) {
        for (const bool existed : {false, true}) {
            std::filesystem::remove_all("in.res");
            if (existed) write_file("out.txt", "precious");
            const std::vector<std::string> before = files_here();
            EXPECT_EQ(convert(c.from, c.to, c.input, c.options, 1), existed ? "precious" : "") << c.input;
            EXPECT_THAT(log(), EndsWith(c.reason + "    Writing  out.txt... failed.\n")) << c.input;
            EXPECT_EQ(std::filesystem::exists("out.txt"), existed);
            EXPECT_THAT(files_here(), testing::IsSubsetOf(with_program_files(before))) << c.input;
        }
        std::filesystem::remove("out.txt");
    }
    write_file("in.txt", genotypes);
    EXPECT_EQ(run("Korvanel\nGenepop\nin.txt\nabsent/out.txt"), 1);
    EXPECT_THAT(log(),
                EndsWith("Unable to write 'absent/out.txt'\n    Writing  absent/out.txt... failed.\n"));
}

TEST_F(Translation, KeepsTheFilesOfATavernixExportThatFails) {
    write_file("in.txt", grouped_project("MatrixName=\"m.dis\"\nMatrixData={\n" + distances + "}"));
    const Files earlier = {
        {"Lake1.pop", "pop 1"}, {"Lake2.pop", "pop 2"}, {"m.dis", "matrix"}, {"out.txt", "main"}};
    // Either the output or one of the files that go with it cannot be written.
    for (const auto& [output, blocked] :
         {std::pair<std::string, std::string>{"absent/out.txt", ""}, {"out.txt", "Lake2.pop"}}) {
        for (const auto& [path, content] : earlier) write_file(path, content);
        if (!blocked.empty()) {
            std::filesystem::remove(blocked);
            std::filesystem::create_directory(blocked);
        }
        const std::vector<std::string> before = files_here();
        EXPECT_EQ(run("Korvanel\nTavernix\nin.txt\n" + output), 1) << log();
        EXPECT_THAT(log(), HasSubstr("Unable to write '" + (blocked.empty() ? output : blocked) + "'\n"));
        for (const auto& [path, content] : earlier)
            if (path != blocked) {
                EXPECT_EQ(read_file(path), content) << path;
            }
        EXPECT_THAT(files_here(), testing::IsSubsetOf(with_program_files(before))) << output;
        std::filesystem::remove_all(blocked.empty() ? "none" : blocked);
    }
    EXPECT_EQ(run("Korvanel\nTavernix\nin.txt\nout.txt"), 0) << log();
    EXPECT_EQ(read_file("out.txt"), "2 T\n2 \n1 \n");
    EXPECT_EQ(read_file("Lake2.pop"), "2 Hill\nb  2\n");
    EXPECT_THAT(read_file("m.dis"), HasSubstr("1234.50000"));
}

TEST_F(Translation, ReplacesTheOutputWholeThroughItsLinkAndWithItsPermissions) {
    namespace fs = std::filesystem;
    const std::string input = project(diploid, two_samples("i 3 1\n2", "j 2 1\n1"));
    const std::string fresh = convert("Korvanel", "Genepop", input);
    ASSERT_THAT(fresh, HasSubstr("POP\n"));
    const std::string longer(3 * fresh.size(), 'x');
    const auto permissions = [](const fs::path& path) { return fs::status(path).permissions(); };

    write_file("out.txt", longer);
    fs::permissions("out.txt", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(convert("Korvanel", "Genepop", input), fresh);
    EXPECT_EQ(permissions("out.txt"), fs::perms::owner_read | fs::perms::owner_write);

    fs::remove("out.txt");
    write_file("real/target.txt", longer);
    fs::permissions("real/target.txt", fs::perms::owner_all | fs::perms::group_read);
    fs::create_symlink("real/target.txt", "out.txt");
    EXPECT_EQ(convert("Korvanel", "Genepop", input), fresh);
    EXPECT_TRUE(fs::is_symlink("out.txt"));
    EXPECT_EQ(read_file("real/target.txt"), fresh);
    EXPECT_EQ(permissions("real/target.txt"), fs::perms::owner_all | fs::perms::group_read);
    EXPECT_THAT(files_here(), testing::Not(testing::Contains(HasSubstr(".tmp-"))));

    // Whoever may not write a read-only file may not replace it either; the superuser may do both.
    fs::remove("out.txt");
    write_file("out.txt", "precious");
    fs::permissions("out.txt", fs::perms::owner_read | fs::perms::group_read);
    const bool may_write = access("out.txt", W_OK) == 0;
    EXPECT_EQ(convert("Korvanel", "Genepop", input, "", may_write ? 0 : 1), may_write ? fresh : "precious");
    EXPECT_EQ(permissions("out.txt"), fs::perms::owner_read | fs::perms::group_read);
    if (!may_write) {
        EXPECT_THAT(log(), EndsWith("Unable to write 'out.txt'\n    Writing  out.txt... failed.\n"));
    }
}

}  // namespace
}  // namespace korv
