#include "format/keyword_reader.hpp"

#include <gtest/gtest.h>

#include "support/opened_project.hpp"
#include "support/scratch_folder.hpp"

namespace korv {
namespace {

using test::one_sample;
using test::project_file;

struct KeywordProject : test::OpenedProject {
    explicit KeywordProject(std::string_view text, const std::string& path = "p.kvp") : OpenedProject("") {
        log.str("");
        outcome = open_project(project, ProjectText(text, path));
    }

    bool logged(Message message) const { return log.str().find(message_text(message)) != std::string::npos; }

    OpenOutcome outcome;
};

std::string matrix_section(const std::string& keys) {
    return "[[DistanceMatrix]]\n" + keys + '\n';
}

const std::string sample = one_sample("a 1 A\nb 1 B");
const std::string list = "[[HaplotypeDefinition]]\nHaplListName=\"l\"\nHaplList={\n a A C\n b A G\n }\n";
const std::string matrix = matrix_section("MatrixSize=2\nMatrixData={\n a b\n 0\n .5 0\n  }");
const std::string structure = "[[Structure]]\nStructureName=\"s\"\nNbGroups=1\nGroup={ # all\n\"P\"\n}\n";
const std::string mantel =
    "[[Mantel]]\nYMatrix=\"fst\"\nMatrixSize=3\nMatrixNumber=2\nYMatrixLabels=\"P\" \"Q\" \"R\"\n"
    "DistMatMantel={\n0\n1 0\n2 3 0\n}\nUsedYMatrixLabels={ P \"Q\" }\n";
const std::string whole = project_file("", list + matrix + one_sample("a 1\nb 1") + structure + mantel);

TEST(KeywordReader, ReadsWhatTheLineReaderReads) {
    const test::ScratchFolder folder;
    test::write_file("data/list.txt", "a 1,2\r\nb 1,3");
    test::write_file("data/sample.txt", "a 2 # " + std::string(200, '-') + "\r\nb 3");
    const std::string texts[] = {
        project_file("", list + one_sample("a 2\nb 0\n\xC3\x89 3 T\tT\na 1 A C") + structure),
        project_file("DataType=FREQUENCY\nFrequency=REL", one_sample("a .25\nb 0.75", 8)),
        project_file("DataType=DNA\nLocusSeparator=NONE", one_sample("a 1 ACG T\nb 1 AC?T}")),
        project_file("GenotypicData=1\nLocusSeparator=NONE",
                     one_sample("i 2 AC\n     AG\n# c\n_j 1 CC\n\tGG")),
        project_file("GenotypicData=1\nLocusSeparator=','", one_sample("i 2 10,12\n 11,?")),
        project_file("LocusSeparator=','",
                     "[[HaplotypeDefinition]]\nHaplList=EXTERN \"list.txt\"\n[[Samples]]\n"
                     "SampleName=\"P\"\nSampleSize=5\nSampleData=EXTERN \"sample.txt\""),
        project_file("NbSamples=2", sample + "SampleName=\"P\"\nSampleSize=1\nSampleData={\nb 1\n}"),
    };
    for (const std::string& text : texts) {
        const std::string expected = test::OpenedProject(text, "data/p.kvp").data();
        ASSERT_FALSE(expected.empty()) << text;
        const KeywordProject opened(text, "data/p.kvp");
        EXPECT_EQ(opened.outcome, OpenOutcome::read) << text << opened.log.str();
        EXPECT_EQ(opened.data(), expected) << text;
    }
}

TEST(KeywordReader, KeepsTheDataOfAllFiveSubsections) {
    const KeywordProject opened(whole);
    EXPECT_EQ(opened.outcome, OpenOutcome::too_many_subsections) << opened.log.str();
    EXPECT_TRUE(opened.logged(Message::too_many_subsections));
    EXPECT_EQ(opened.data(), "P(2) a*1: A C b*1: A G;{P;}");
    EXPECT_EQ(opened.project.user_dist_mat(1, 0), 0.5);
    EXPECT_EQ(opened.project.mantel.MatX1(2, 1), 3.0);
    EXPECT_EQ(opened.project.mantel.UsedYMatrixLabels, (std::vector<std::string>{"P", "Q"}));
}

TEST(KeywordReader, JoinsTheBlocksOfAWrappedMatrixUnderTheLabelsGivenLast) {
    for (const char* data :
         {"MatrixData={\na b c d\n0\n-1 0\n2 3\n4 5\n\n0\n0.1 0\n}",
          "HaplLabels={ s t u v }\nMatrixData={\na b c d\n0\n-1 0\n2 3\n4 5\n0\n0.1 0\n}",
          "MatrixData={\ns t u v\n0\n-1 0\n2 3\n4 5\n0\n0.1 0\n}\nHaplLabels={ a b c d }",
          "LabelPosition=column\nMatrixData={\na 0\nb -1 0\nc 2 3\nd 4 5\nc 0\nd 0.1 0\n}"}) {
        const KeywordProject opened(
            project_file("", matrix_section(std::string("MatrixSize=4\n") + data) + sample));
        ASSERT_EQ(opened.outcome, OpenOutcome::read) << opened.log.str();
        const DistMat& read = opened.project.user_dist_mat;
        EXPECT_EQ(read.HaplLabels, (std::vector<std::string>{"a", "b", "c", "d"}));
        EXPECT_EQ((std::vector{read(1, 0), read(2, 1), read(3, 1), read(3, 2)}),
                  (std::vector<double>{-1, 3, 5, 0.1f}));
    }
}

TEST(KeywordReader, ReadsOnAfterAValueThatHasADefault) {
    const std::pair<std::string, Message> cases[] = {
        {"NbLoci=?", Message::invalid_nb_loci},
        {"NbLoci=11", Message::invalid_nb_loci},
        {"GenotypicData=2", Message::invalid_genotypic_data},
        {"DataType=PROTEIN", Message::invalid_data_type_value},
        {"LocusListing=", Message::missing_locus_listing},
        {"RecessiveAllele=\"a b\"", Message::invalid_recessive_allele},
    };
    for (const auto& [key, message] : cases) {
        const KeywordProject opened(project_file(key + "\nMissingData='N'", sample));
        EXPECT_EQ(opened.outcome, OpenOutcome::read) << key << opened.log.str();
        EXPECT_TRUE(opened.logged(message)) << key << opened.log.str();
        EXPECT_EQ(opened.project.profile.MissingData, 'N') << key;
    }
}

TEST(KeywordReader, RefusesFaultsWithTheirMessages) {
    const std::string genotypic = "GenotypicData=1";
    const std::string groups = sample + "[[Structure]]\nNbGroups=1\n";
    const std::string mantel_of_3 = sample + "[[Mantel]]\nMatrixSize=3\n";
    const struct {
        std::string keys;
        std::string data;
        Message message;
    } cases[] = {
        {"SampleName=\"P\"", sample, Message::invalid_profile_keyword},
        {"EpsilonValue=0", sample, Message::invalid_epsilon},
        {"NbLoci=3\nLociLabels={ x y }", sample, Message::missing_loci_labels},
        {"", "[[Sample]]\n", Message::no_subsections},
        {"NbSamples=2", sample, Message::invalid_sample_name},
        {"", "[[Samples]]\nSampleName=\"P\"\nSampleSize=1\n", Message::unreadable_sample_data},
        {"", "[[Samples]]\nSampleName=\"P\"\nSampleData=EXTERN\n", Message::unreadable_sample_data},
        {"", one_sample("a -1 A"), Message::unreadable_haplotype_frequency},
        {"", one_sample("a 1\nb 1 B"), Message::missing_haplotype_definition},
        {"", one_sample("a 1 A\na 1 B"), Message::haplotype_already_defined},
        {"", sample + list, Message::error_reading_haplotype_list},
        {"DataType=RFLP", sample, Message::invalid_rflp_data},
        {genotypic, one_sample("i 0 A\nA"), Message::unreadable_genotype_frequency},
        {genotypic, one_sample("i 1 A B\nA"), Message::phenotypes_differ_in_loci},
        {"", matrix_section("MatrixSize=2000000000\nMatrixData={\na b\n}"),
         Message::missing_haplotype_labels},
        {"", matrix_section("MatrixSize=2\nMatrixData={\na b\n0\n1e39 0\n}"),
         Message::error_reading_matrix_values},
        {"", structure + sample, Message::structure_without_samples},
        {"", groups + "Group={\"P\", \"P\"}", Message::missing_group_closing_brace},
        {"", groups + "Group={Q}", Message::unknown_sample_name},
        {"", groups + "Group={P}\nGroup={P}", Message::too_many_groups},
        {"", mantel_of_3 + "DistMatMantel={\n0\n1 0\n}", Message::error_reading_matrix_values},
        {"", mantel_of_3 + "DistMatMantel={\n0\n1 0\n", Message::error_reading_matrix_values},
        {"", mantel_of_3 + "YMatrixLabels=P Q R", Message::missing_haplotype_labels},
        {"", mantel_of_3 + "YMatrixLabels=\"P\" \"Q\n\"R\"\n", Message::missing_haplotype_labels},
        {"", mantel_of_3 + "MatrixNumber=2", Message::unreadable_mantel_matrices},
    };
    for (const auto& [keys, data, message] : cases) {
        const KeywordProject opened(project_file(keys, data));
        EXPECT_EQ(opened.outcome, OpenOutcome::failed) << keys << data;
        EXPECT_TRUE(opened.logged(message)) << keys << data << opened.log.str();
    }
}

TEST(KeywordReader, NoTruncatedFileGivesHalfASample) {
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const KeywordProject opened(whole.substr(0, length));
        if (opened.outcome == OpenOutcome::failed || opened.project.samples.empty()) continue;
        EXPECT_EQ(opened.project.samples[0].sample_size, 2.0) << length;
    }
}

}  // namespace
}  // namespace korv
