#include "phase/em.hpp"

#include <gmock/gmock.h>

#include <cmath>

#include "phase/bootstrap.hpp"
#include "phase/phenotype_db.hpp"
#include "phase/zipper.hpp"
#include "support/made_up_phenotypes.hpp"

namespace korv {
namespace {

using Alleles = std::vector<AlleleCode>;

class Em : public testing::Test {
protected:
    Em() { initialize_ran3(-7); }

    EmEstimate estimate(const TPhenDB& phenotypes) const {
        return calc_ML_hapl_freq_hill95_LD(phenotypes, all_loci(phenotypes), options).value();
    }

    static double frequency(const EmEstimate& estimate, const Alleles& haplotype) {
        const auto index = estimate.lists.haplotypes.find_haplotype(haplotype);
        return index ? estimate.frequencies[*index] : 0.0;
    }

    EmOptions options{.starts = 5, .max_iterations = 5000, .epsilon = 1e-10};
};

TEST_F(Em, CountsGenesWhenNothingIsAmbiguous) {
    // The entry of count 0 would otherwise be impossible, and the fraction must not upset the total.
    const auto result = estimate({phenotype(3, {1, 1}, {1, 1}), phenotype(1.5, {1, 1}, {1, 2}),
                                  phenotype(0, {3, 3}, {4, 4}), phenotype(0.5, {1, 2}, {1, 1})});
    EXPECT_EQ(result.lists.haplotypes.size(), 2);
    EXPECT_DOUBLE_EQ(frequency(result, {1, 1}), 0.8);
    EXPECT_NEAR(result.log_likelihood, 3 * std::log(0.64) + 2 * std::log(0.32), 1e-12);
    EXPECT_EQ(result.distinct_maxima, 1);
}

TEST_F(Em, ReachesTheMaximumOfAGridSearch) {
    const auto result =
        estimate({phenotype(10, {1, 1}, {1, 1}), phenotype(12, {1, 2}, {2, 1}), phenotype(5, {2, 2}, {2, 2}),
                  phenotype(4, {1, 1}, {1, 2}), phenotype(3, {2, 1}, {2, 2})});
    // The one unknown is how many of the 12 double heterozygotes are 11/22.
    double best = -1e300, best_p11 = 0;
    for (double coupled = 0; coupled <= 12; coupled += 1e-4) {
        const double p11 = (24 + coupled) / 68, p22 = (13 + coupled) / 68;
        const double p12 = (16 - coupled) / 68, p21 = (15 - coupled) / 68;
        const double value = 10 * std::log(p11 * p11) + 12 * std::log(2 * p11 * p22 + 2 * p12 * p21) +
                             5 * std::log(p22 * p22) + 4 * std::log(2 * p11 * p12) +
                             3 * std::log(2 * p21 * p22);
        if (value > best) best = value, best_p11 = p11;
    }
    EXPECT_NEAR(result.log_likelihood, best, 1e-7);
    EXPECT_NEAR(frequency(result, {1, 1}), best_p11, 1e-5);
}

TEST_F(Em, KeepsTheBestOfSeveralMaxima) {
    options.starts = 40;
    // The double heterozygotes can all be 11/22 or all 12/21; the homozygote favours the first.
    const auto result = estimate({phenotype(20, {1, 1}, {2, 2}), phenotype(1, {1, 1}, {1, 1})});
    EXPECT_EQ(result.distinct_maxima, 2);
    EXPECT_NEAR(frequency(result, {1, 1}), 22.0 / 42, 1e-8);
}

TEST_F(Em, InbreedingIsTheDeficitOfHeterozygotes) {
    struct Case {
        double first, both, second, F;
    };
    options.inbreeding = std::nullopt;
    options.starts = 1;
    for (const auto [first, both, second, F] :
         {Case{50, 20, 30, 1 - 0.2 / 0.48}, Case{40, 20, 40, 0.6}, Case{10, 70, 20, 0}, Case{6, 0, 4, 1}}) {
        const auto result =
            estimate({phenotype(first, {1}, {1}), phenotype(both, {1}, {2}), phenotype(second, {2}, {2})});
        EXPECT_NEAR(result.inbreeding, F, 1e-7);
        EXPECT_NEAR(frequency(result, {1}), (first + both / 2) / (first + both + second), 1e-7);
    }
    options.inbreeding = 0.6;
    const auto fixed = estimate({phenotype(40, {1}, {1}), phenotype(20, {1}, {2}), phenotype(40, {2}, {2})});
    EXPECT_NEAR(fixed.log_likelihood, 80 * std::log(0.4) + 20 * std::log(0.2), 1e-9);
}

TEST_F(Em, TwoDominantLociInEquilibrium) {
    options.recessive = true;
    const auto result = estimate({phenotype(90, {1, 1}, {1, 1}), phenotype(30, {1, 0}, {1, 0}),
                                  phenotype(30, {0, 1}, {0, 1}), phenotype(10, {0, 0}, {0, 0})});
    EXPECT_THAT(result.frequencies,
                testing::AllOf(testing::SizeIs(4), testing::Each(testing::DoubleNear(0.25, 1e-7))));
    EXPECT_NEAR(result.log_likelihood,
                90 * std::log(9 / 16.) + 60 * std::log(3 / 16.) + 10 * std::log(1 / 16.), 1e-8);
}

TEST_F(Em, ZipperAgreesWithTheConventionalEstimate) {
    const TPhenDB phenotypes =
        scrambled_pairs(60, {{1, 1, 1, 1, 1}, {2, 2, 1, 2, 2}, {1, 2, 2, 3, 1}, {2, 1, 1, 1, 2}});
    const auto conventional = estimate(phenotypes);
    for (const int orders : {0, 3}) {
        const auto zipped = estimate_by_zipper(phenotypes, all_loci(phenotypes), 2, orders, options);
        EXPECT_THAT(zipped->order, testing::UnorderedElementsAre(0, 1, 2, 3, 4));
        EXPECT_EQ(zipped->order[0] == 0, orders == 0);
        EXPECT_NEAR(zipped->estimate.log_likelihood, conventional.log_likelihood, 1e-6);
        EXPECT_NEAR(frequency(zipped->estimate, {1, 2, 2, 3, 1}), frequency(conventional, {1, 2, 2, 3, 1}),
                    1e-6);
    }
}

TEST_F(Em, ZipperTakesNoInbreedingFromAMonomorphicWindow) {
    const TPhenDB phenotypes{phenotype(40, {1, 1}, {1, 1}), phenotype(20, {1, 1}, {1, 2}),
                             phenotype(40, {1, 2}, {1, 2})};
    options.inbreeding = std::nullopt;
    EXPECT_NEAR(estimate_by_zipper(phenotypes, all_loci(phenotypes), 1, 0, options)->estimate.inbreeding, 0.6,
                1e-7);
}

TEST_F(Em, BootstrapGivesTheBinomialDeviation) {
    const auto result = estimate({phenotype(32, {1}, {1}), phenotype(16, {1}, {2}), phenotype(2, {2}, {2})});
    options.starts = 1;
    EXPECT_THAT(bootstrap_ML_hapl_freq(result, 50, 2000, options),
                testing::Each(testing::DoubleNear(std::sqrt(0.8 * 0.2 / 100), 0.002)));
    EXPECT_THAT(bootstrap_ML_hapl_freq(result, 50, 1, options), testing::ElementsAre(0.0, 0.0));
}

}  // namespace
}  // namespace korv
