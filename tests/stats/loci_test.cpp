#include <gmock/gmock.h>

#include <climits>
#include <cmath>

#include "stats/allele_size.hpp"
#include "stats/comparison.hpp"
#include "stats/heterozygosity.hpp"
#include "stats/locus_table.hpp"
#include "stats/prepared_sample.hpp"

namespace korv {
namespace {

using test::PreparedSample;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(Comparison, CountsPolymorphicLociAmongTheUsableOnes) {
    PreparedSample p("", "a 17 x ? x ?? ?\nb 2 x y ? ?? ?\nc 1 ? Y y z ?");
    PopGenetics& sample = p.sample();
    sample.allowed_missing = 0.1;
    ASSERT_TRUE(compare_haplotypes(sample));
    EXPECT_THAT(sample.locus_missing, ElementsAre(0.05, 0.85, 0.1, 0.0, 1.0));
    EXPECT_THAT(sample.locus_usable, ElementsAre(1, 0, 1, 1, 0));
    EXPECT_THAT(sample.polymorphic_locus, ElementsAre(0, 1, 1, 1, 0));
    EXPECT_EQ(sample.num_usable_loci, 3);
    EXPECT_EQ(sample.num_polymorphic_loci, 2);

    sample.haplotype_list.clear();
    EXPECT_FALSE(compare_haplotypes(sample));
    EXPECT_THAT(p.log.str(), testing::HasSubstr("haplotype list is empty"));
}

TEST(LocusTable, ShowsThePolymorphicLociOfMicrosatelliteGenotypes) {
    PreparedSample p(
        "DataType=MICROSAT\nGenotypicData=1",
        "a 2 120 7 10 ?\n    124 7 10 ?\nb 1 130 7 12 ?\n    ? 7 12 ?\nc 1 120 7 10 ?\n    120 ? 12 ?");
    compare_phenotypes(p.sample());
    print_locus_diversity(p.sample(), p.out);
    // Locus 1 has 4 + 2 + 1 copies, 14 of 21 pairs unequal; locus 3 has 5 + 3, 15 of 28.
    EXPECT_EQ(p.out.str(), R"(

Results are only shown for polymorphic loci
---------------------------------------------------------------------
           Num.
           gene     Num.        Obs.      Exp.   Allelic        G-W
Locus#    copies   alleles      Het.       Het     range       stat.
---------------------------------------------------------------------
     1         7         3   0.66667   0.66667        10     0.27273
     3         8         2   0.25000   0.53571         2     0.66667
---------------------------------------------------------------------
  Mean     7.500     2.500   0.45833   0.60119     6.000     0.46970
  s.d.     0.707     0.707   0.29463   0.09260     5.657     0.27856
---------------------------------------------------------------------

)");
    const LocusTable& table = p.sample().results.locus_table;
    EXPECT_DOUBLE_EQ(table.exp_het.value, (14.0 / 21 + 15.0 / 28) / 4);
    EXPECT_DOUBLE_EQ(table.allelic_range.value, 6.0);
    EXPECT_EQ(table.loci[3].allelic_range(), 0);
    EXPECT_EQ(table.loci[3].gw_stat(), 0.0);
}

TEST(LocusTable, LeavesOutAmbiguityCodesAndAveragesOverAllLoci) {
    PreparedSample p("DataType=DNA\nLocusSeparator=NONE", "a 60000 AAC\nb 60000 -AC\nc 5 NR?");
    p.sample().polymorphic_locus = {1, 0, 0};
    print_locus_diversity(p.sample(), p.out);
    EXPECT_EQ(p.out.str(), R"(

Results are only shown for polymorphic loci
-------------------------------------------------
           Num.
           gene     Num.        Exp.
Locus#    copies   alleles       Het
-------------------------------------------------
     1    120000         2   0.50000
-------------------------------------------------

)");
    const LocusTable& table = p.sample().results.locus_table;
    EXPECT_NEAR(table.exp_het.value, 0.5 / 3, 1e-5);
    EXPECT_NEAR(table.exp_het.sd, std::sqrt(1.0 / 12), 1e-5);
    EXPECT_DOUBLE_EQ(table.num_alleles.value, 4.0 / 3);
    const TLocus& names = p.project.allele_db.loci[1];
    EXPECT_THAT(table.alleles_at(1),
                ElementsAre(FieldsAre(names.find_allele("A"), 120000), FieldsAre(names.find_allele("R"), 0)));
}

TEST(AlleleSize, RoundsTheLeadingNumber) {
    for (const auto& [name, size] : std::vector<std::pair<std::string, int>>{{"12.5", 13},
                                                                             {"12.4", 12},
                                                                             {"-3", -2},
                                                                             {"7b", 7},
                                                                             {"b7", 0},
                                                                             {"nan", 0},
                                                                             {"0x1A", 0},
                                                                             {"1e30", INT_MAX}}) {
        EXPECT_EQ(allele_size(name), size) << name;
    }
}

TEST(AlleleSize, MeansWeighTheCopiesThatAreNotMissing) {
    PreparedSample haplotypes("DataType=MICROSAT", "a 3 12 ? ?\nb 1 13 20 ?");
    EXPECT_THAT(convert_alleles_to_numbers(haplotypes.sample()), ElementsAre(12.25, 20.0, 0.0));
    PreparedSample genotypes("DataType=MICROSAT\nGenotypicData=1", "a 2 10\n14\nb 1 22\n?");
    EXPECT_THAT(convert_alleles_to_numbers(genotypes.sample()), ElementsAre(14.0));
}

TEST(Heterozygosity, TakesWholeGametesAndWholeIndividuals) {
    PreparedSample p("GenotypicData=1\nGameticPhase=1", "a 3.7 A x\nA x\nb 1 A x\nA y");
    print_heterozygosity(p.sample().phen_db, p.out);
    EXPECT_EQ(p.out.str(),
              "No. of Heterozygotes     : 1\nNo. of Homozygotes       : 3\n"
              "Obs.Heter.               : 0.25\nExp.Heter.               : 0.25\n\n");
}

}  // namespace
}  // namespace korv
