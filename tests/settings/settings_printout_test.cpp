#include "settings/settings_printout.hpp"

#include <gmock/gmock.h>

#include <sstream>
#include <vector>

namespace korv {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

std::string printout(const settings& options) {
    std::ostringstream out;
    print_settings(out, options);
    return out.str();
}

TEST(SettingsPrintout, ListsTheGeneralOptionsAndTheSelectedTasks) {
    settings options;
    options.data_type = DataType::microsat;
    options.DistanceMethodAMOVA = 1;
    options.switch_on(Task::amova);
    EXPECT_THAT(printout(options), EndsWith(" Active Tasks:\n -------------\n\n"));
    options.LocByLocAMOVA = true;
    EXPECT_EQ(printout(options), R"( General settings:
 -----------------
        Deletion Weight                = 1
        Transition Weight Weight       = 1
        Tranversion Weight Weight      = 1
        Epsilon Value                  = 1e-07
        Significant digits for output  = 5
        Use original haplotype definition
        Alllowed level of missing data = 0.05

 Active Tasks:
 -------------

    Analysis of Molecular Variance:
    -------------------------------
        No. of Permutations = 1000

       Distance matrix:
            Compute distance matrix
            Molecular distance : Sum of squared size difference (RST)
            Gamma a value      = 0

)");
}

TEST(SettingsPrintout, ShowsTheOptionsThatSuitTheData) {
    settings options;
    options.TaskNumber = 0x1FFFF;
    options.FrequencyThreshold = 0.0;
    const std::string haplotypes = printout(options);
    options.genotypic_data = true;
    const std::string genotypes = printout(options);

    for (const char* text :
         {"Number of bootstrap replicates : 100\n", "            Haplotypic level\n",
          "pairs of alleles : No\n", "No. of Simultated Samples = 1000\n", "skipping task..."}) {
        EXPECT_THAT(haplotypes, HasSubstr(text));
        EXPECT_THAT(genotypes, Not(HasSubstr(text)));
    }
    for (const char* text :
         {"no Estimation selected\n", "No. of Initial conditions    = 2\n", "the Locus level\n"}) {
        EXPECT_THAT(genotypes, HasSubstr(text));
        EXPECT_THAT(haplotypes, Not(HasSubstr(text)));
    }
    EXPECT_THAT(genotypes, HasSubstr("output  = unspecified\n"));
    EXPECT_THAT(genotypes, HasSubstr("Molecular Distance :        GammaA Value"));
}

TEST(SettingsPrintout, NamesADistanceByTheTypeOfData) {
    EXPECT_EQ(distance_method_name(DataType::dna, 6), "Tamura and Nei");
    EXPECT_EQ(distance_method_name(DataType::dna, 7), "");
    EXPECT_EQ(distance_method_name(DataType::dna, -1), "");
    EXPECT_EQ(distance_method_name(DataType::rflp, 1), "Proportion of difference");
    EXPECT_EQ(distance_method_name(DataType::microsat, 2), "");
    EXPECT_EQ(distance_method_name(DataType::standard, 9), "Pairwise differences");
}

TEST(LinkageTable, MarksThePairsBelowTheSignificanceLevel) {
    TriMat p_values(3);
    p_values(1, 0) = 0.012345;
    p_values(2, 0) = 0.05;
    p_values(2, 1) = 1.0;
    const auto table = [&](int form) {
        settings options;
        options.PrintFlagHistogramLD = form;
        std::ostringstream out;
        print_ld_significance_table(out, options, p_values, std::vector{0, 4, 12});
        return out.str();
    };
    EXPECT_EQ(table(2),
              "\nTable of significant linkage disequilibrium (significance level=0.05):\n\n"
              "          ------------\n"
              "Locus  # |  0|  4| 12|\n"
              "          ------------\n"
              "       0 |  *   +   - \n"
              "       4 |  +   *   - \n"
              "      12 |  -   -   * \n");
    EXPECT_THAT(table(1), HasSubstr("\n       0 |      * 0.01235    0.05 \n"));
    EXPECT_THAT(table(3), EndsWith("\n      12 | * \n"));
}

}  // namespace
}  // namespace korv
