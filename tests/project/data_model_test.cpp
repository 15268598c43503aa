#include <gmock/gmock.h>

#include <map>
#include <random>

#include "support/opened_project.hpp"

namespace korv::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string second_sample(std::string_view lines) {
    return "SampleName=\"Q\"\nSampleData={\n" + std::string(lines) + "\n}\n";
}

TEST(Alleles, CodesFollowFirstAppearanceForShortLongAndManyNames) {
    std::mt19937 generator(1);
    TLocus locus;
    std::map<std::string, int> expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string name = std::string(generator() % 10, '0') + std::to_string(generator() % 30);
        ASSERT_EQ(locus.find_allele(name), expected.contains(name) ? expected[name] : no_allele);
        ASSERT_EQ(locus.add_allele(name), expected.emplace(name, expected.size()).first->second);
    }
}

TEST(Alleles, ThePlaceholderAndMissingDataMakeNoPolymorphism) {
    OpenedProject opened(project_file("", one_sample("a 1 x x x null\nb 1 x ? y x")));
    ASSERT_TRUE(opened.prepare());
    std::vector<bool> polymorphic;
    for (const TLocus& locus : opened.project.allele_db.loci)
        polymorphic.push_back(locus.is_polymorphic('?'));
    EXPECT_THAT(polymorphic, ElementsAre(false, false, true, false));
    EXPECT_THAT(opened.project.haplo_list[0].alleles, ElementsAre(1, 1, 1, recessive_allele));
}

TEST(Verification, NormalisesAndDropsWhollyMissingEntries) {
    const struct {
        std::string keys, data, expected;
        int entries;
    } cases[] = {
        {"DataType=DNA\nMissingData='n'\nLocusSeparator=','", one_sample("a 2 a,n,-\nb 3 n,n,n"),
         "P(2) a*2:An-;", 1},
        {"GenotypicData=1", one_sample("i 3 ?\n?\nj 1 ??\n?\nk 1 ?\nx"), "P(4) j*1: ?? / ? k*1: ? / x;", 4},
    };
    for (const auto& [keys, data, expected, entries] : cases) {
        OpenedProject opened(project_file(keys, data));
        EXPECT_TRUE(opened.prepare());
        EXPECT_EQ(opened.data(), expected);
        EXPECT_EQ(opened.project.samples[0].num_haplotypes, entries);
    }
}

TEST(Verification, RefusesEmptyAndRaggedData) {
    const struct {
        std::string keys, data, logged;
    } cases[] = {
        {"", one_sample("a 2 ?"), "a population has no defined data"},
        {"GenotypicData=1\nDataType=DNA", one_sample("i 1 ACG\nAC"),
         "phenotypes have different number of loci"},
        {"", "[[HaplotypeDefinition]]\nHaplList={\nunused x y\n}\n" + one_sample("a 2 x"),
         "haplotypes have different number of loci"},
        {"", one_sample("a 2 x") + second_sample("b 2 x y"), "samples do not have the same number of loci"},
    };
    for (const auto& [keys, data, logged] : cases) {
        OpenedProject opened(project_file(keys, data));
        ASSERT_TRUE(opened.read);
        EXPECT_FALSE(opened.prepare());
        EXPECT_THAT(opened.log.str(), HasSubstr(logged));
    }
}

TEST(Samples, ConvertingGenotypesCountsEachCopyOnce) {
    OpenedProject opened(
        project_file("GenotypicData=1", one_sample("i 1 A\nA\nj 2.7 A\nB") + second_sample("k 1 C\nA")));
    ASSERT_TRUE(opened.prepare());
    Project& project = opened.project;
    for (int round = 0; round < 2; ++round) {
        project.samples.genot_to_gam_data(project.haplo_list);
        EXPECT_THAT(opened.data(), HasSubstr("P(7.4) h1*4: A h2*2: B i*1"));
        EXPECT_THAT(opened.data(), HasSubstr("Q(2) h3*1: C h1*1: A k*1"));
        EXPECT_EQ(project.haplo_list.find("h1")->count, 5);
    }
}

TEST(Samples, PoolsMatchByAllelesOrElseByName) {
    const std::string data = one_sample("a 4 x\nb 1 y") + second_sample("c 6 x\nd 2 z\nb 1");
    const std::pair<std::string, std::vector<int>> cases[] = {{"", {10, 2, 2}},
                                                              {"DataType=FREQUENCY", {4, 2, 6, 2}}};
    for (const auto& [keys, expected] : cases) {
        OpenedProject opened(project_file(keys, data));
        ASSERT_TRUE(opened.prepare());
        Population pool;
        for (const Population& sample : opened.project.samples) pool.merge_phaplodefs(sample);
        std::vector<int> counts;
        for (const PHaploDef& entry : pool.haplotype_list) counts.push_back(entry.count);
        EXPECT_EQ(counts, expected);
        EXPECT_EQ(pool.sample_size, 14);
    }
}

TEST(Samples, ShortNamesReverseTheirTail) {
    const std::pair<std::string, std::string> cases[] = {
        {"ABCDEFGHIJ", "ABCDEFJIH"}, {"ABCDEFG I", "ABCDEFIG"}, {"ABCDEFGH", "ABCDEF"}, {"AB", "AB"}};
    for (const auto& [name, expected] : cases) {
        Population sample;
        sample.name = name;
        EXPECT_EQ(sample.get_short_name(), expected);
    }
}

TEST(HaplotypeList, TakesItsRowsFromTheMatrixLabels) {
    OpenedProject opened(project_file("", one_sample("a 1 x\nb 1 y")));
    Haplo_DB& list = opened.project.haplo_list;
    DistMat matrix;
    matrix.resize(3);
    matrix.HaplLabels = {"b", "stranger", "a"};
    EXPECT_TRUE(list.associate_with1(matrix));
    EXPECT_THAT((std::array{list[0].id, list[1].id}), ElementsAre(2, 0));
    EXPECT_THAT(opened.log.str(), HasSubstr("the haplotype list, 1 LABELS where found"));
    EXPECT_FALSE(list.associate_with2(matrix));
    matrix.HaplLabels[2] = "A";
    EXPECT_FALSE(list.associate_with1(matrix));
}

}  // namespace
}  // namespace korv::test
