#include "stats/neutrality.hpp"

#include <gmock/gmock.h>

#include "core/random.hpp"
#include "settings/summary_files.hpp"
#include "stats/haplotype_frequencies.hpp"
#include "stats/prepared_sample.hpp"
#include "support/scratch_folder.hpp"

namespace korv {
namespace {

using test::PreparedSample;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

/// With the batch tables open.
class SampleTests : public testing::Test {
protected:
    SampleTests() {
        initialize_ran3(-1);
        initialize_korvanel_global_objects({"", {"_EWENS_WATTERSON_", "_CHAKRABORTY_", "_ALLELE_FREQS_"}});
    }
    ~SampleTests() override { close_global_streams(); }

    static std::string table(const std::string& name) {
        close_global_streams();
        return test::read_file(name);
    }

    test::ScratchFolder folder;
};

TEST_F(SampleTests, EwensWattersonPrintsBothDistributions) {
    // Four gene copies can form three classes in one way only. The fourth entry has no whole copy.
    PreparedSample p("", "a 1 A\nb 2 B\nc 1 C\nd 0.4 D");
    p.sample().sample_size = 4;
    p.options.NumIterationsNeutralityTests = 50;
    neutrality_tests(p.sample(), haplotype_counts(p.sample()), false, p.options, p.out);
    EXPECT_EQ(p.out.str(), R"(Original haplotype definition was used for the tests

No. of genes in sample                 :           4
No. of haplotypes in sample            :           3
Observed F value                       :     0.37500
Expected F value                       :     0.37500
No. of simulated samples               :          50
Ewens-Watterson test:
Pr(rand F &lt;= obs F)                    :     1.00000
Slatkin's Exact test P-value           :     1.00000

---------------------------------------------
Observed haplotype frequencies
---------------------------------------------
     All.#  Rel. freq.      Abs. Freq.
---------------------------------------------
         1   0.5000000          2.0000
         2   0.2500000          1.0000
         3   0.2500000          1.0000
---------------------------------------------
     Total   1.0000000          4.0000
---------------------------------------------


--------------------------------------------------------------
Expected haplotype frequencies under the infinite-allele model
as predicted by Ewens' (1972) sampling distribution
--------------------------------------------------------------
     All.#  Rel. freq.        s.d.      Abs. Freq.        s.d.
--------------------------------------------------------------
         1   0.5000000   0.0000000          2.0000      0.0000
         2   0.2500000   0.0000000          1.0000      0.0000
         3   0.2500000   0.0000000          1.0000      0.0000
--------------------------------------------------------------

)");
    EXPECT_THAT(table("ewens.sum"),
                EndsWith("\n\"p.kvp\"\t\"P\"\t4\t3\t0.37500\t0.37500\t1.00000\t1.00000\n"));
}

TEST_F(SampleTests, ChakrabortyUsesThetaHom) {
    // 3 of 7 pairs are equal, which makes theta(Hom) 1; then P(K = k) = s(7, k) / 7!, with s = 720, 1764, ...
    PreparedSample p("", "a 4 A\nb 3 B");
    chakraborty_test(p.sample(), p.options, p.out);
    EXPECT_EQ(p.out.str(), R"(No. of genes in sample       :     7.00000
No. of alleles in sample (k) :           2
Observed Homozygosity        :     0.42857
Exp. No. of alleles          :     2.59286
P(exactly k alleles)         :     0.35000
P(k or more alleles)         :     0.85714

)");
    PreparedSample merged("", "a 4 A\nb 2 B\nc 1 B");
    chakraborty_test_hapl(merged.sample(), std::vector{4, 3}, merged.options, merged.out);
    EXPECT_THAT(merged.out.str(), HasSubstr("No. of original haplotypes in sample      :           3\n"
                                            "No. of different haplotypes in sample (k) :           2\n"
                                            "Obs. Homozygosity                         :     0.42857\n"
                                            "Exp. No. of alleles                       :     2.59286\n"));
    EXPECT_NEAR(merged.sample().results.theta_hom->value, 1.0, 1e-6);
    const std::string row = "\"p.kvp\"\t\"P\"\t7\t2\t0.42857\t2.59286\t0.35000\t0.85714\n";
    EXPECT_THAT(table("chakra.sum"), EndsWith(row + row));
}

TEST_F(SampleTests, RefusalsStoreNoResult) {
    struct Case {
        std::string lines, ewens_watterson, chakraborty;
    };
    for (const auto& [lines, ewens_watterson, chakraborty] : std::vector<Case>{
             {"a 1 A\nb 1 B", "all gene copies are different\n---", "all gene copies are different\n\n"},
             {"a 5 A\nb 0.5 B", "only one allele in \nthe sample\n---", "a single haplotype in the sample"},
             {"a 4999 A\nb 1 B", "F-test of selective neutrality is not possible", "more than 5000 gene cop"},
             {"a 5000 A\nb 1 B", "the number of genes is bigger than 5000\n", "more than 5000 gene cop"}}) {
        PreparedSample p("", lines);
        const std::vector<int> counts = haplotype_counts(p.sample());
        test::StringDocument by_entries, by_classes;
        neutrality_tests(p.sample(), counts, true, p.options, p.out);
        chakraborty_test(p.sample(), p.options, by_entries);
        chakraborty_test_hapl(p.sample(), counts, p.options, by_classes);
        EXPECT_THAT(p.out.str(), HasSubstr(ewens_watterson));
        EXPECT_THAT(by_entries.str(), HasSubstr(chakraborty));
        EXPECT_THAT(by_classes.str(), HasSubstr(chakraborty));
        EXPECT_FALSE(p.sample().results.ewens_watterson || p.sample().results.chakraborty);
    }
    EXPECT_THAT(
        table("ewens.sum"),
        EndsWith("\t2\t2\t2\tEwens-Watterson test is impossible because all gene copies are different\n"
                 "\"p.kvp\"\t\"P\"\t5\t2\t1\tEwens-Watterson test is impossible because there is only "
                 "one allele in the sample\n"));
}

TEST_F(SampleTests, EwensWattersonWritesNothingWithoutReplicates) {
    PreparedSample p("", "a 3 A\nb 1 B");
    p.options.NumIterationsNeutralityTests = -5;
    neutrality_tests(p.sample(), haplotype_counts(p.sample()), false, p.options, p.out);
    EXPECT_EQ(p.out.str(), "");
    EXPECT_EQ(p.sample().results.obs_f, 0.625);
}

TEST_F(SampleTests, CheckedFrequenciesFollowChainsOfZeroDistances) {
    PreparedSample p("", "a 1 A\nb 2 B\nc 3 C\nd 7 D");
    TriMat distances(4);
    distances(2, 0) = distances(3, 0) = distances(3, 1) = 1.0;
    distances(3, 2) = 1e-12;
    EXPECT_THAT(check_hapl_freqs(p.sample(), distances), ElementsAre(7, 6));
    EXPECT_THAT(check_hapl_freqs(p.sample(), TriMat(3)), ElementsAre());
    EXPECT_EQ(p.log.str(), "");

    p.sample().sample_size = 14;
    EXPECT_THAT(check_hapl_freqs(p.sample(), distances), ElementsAre(7, 6));
    EXPECT_THAT(p.log.str(), HasSubstr("do not match specified sample size"));
}

TEST_F(SampleTests, FrequencyListingPoolsEqualHaplotypesAndEndsItsRow) {
    PreparedSample p("", "a 1 <\nb 1 y\nc 3 <");
    p.options.ComputeAllAllelesEM = true;
    p.out.precision(3);
    calc_hapl_dat_hapl_freq(p.sample(), p.options, p.out);
    EXPECT_EQ(p.out.str(), R"(
Haplotype database content:

  No.     Freq.      s.d.    Haplotype:
    1     0.800     0.200     &lt;
    2     0.200     0.200     y

Allele Data base content:


Alleles for the locus 0:

  No.     Freq.      s.d.  Allele:
    1     0.800     0.200   &lt;
    2     0.200     0.200   y
)");
    PreparedSample dna("DataType=DNA\nLocusSeparator=NONE", "a 1 AT\nb 3 AC");
    calc_hapl_dat_hapl_freq(dna.sample(), p.options, dna.out);
    EXPECT_THAT(dna.out.str(), EndsWith("=\n    1\t1\tA : 1.0000\t\n    2\t2\tT : 0.2500\tC : 0.7500\t\n"));

    PreparedSample named("DataType=FREQUENCY", "a 1\nb 1\na 3");
    calc_hapl_dat_hapl_freq(named.sample(), named.options, named.out);
    EXPECT_THAT(named.out.str(),
                EndsWith("Ext ID:\n    1  0.800000  0.200000    a\n    2  0.200000  0.200000    b\n"));

    EXPECT_THAT(table("allele_freqs.sum"),
                EndsWith("\"p.kvp\"\t\tSample \"P\"\tLocus_1\t0.8\t0.2\n"
                         "\"p.kvp\"\t\tSample \"P\"\tLocus_1\t1\tLocus_2\t0.25\t0.75\n\"p.kvp\"\t\n"));
}

}  // namespace
}  // namespace korv
