#include "phase/qph.hpp"

#include <gmock/gmock.h>

#include <algorithm>

#include "core/progress.hpp"
#include "support/made_up_phenotypes.hpp"

namespace korv {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

class Qph : public testing::Test {
protected:
    Qph() {
        initialize_ran3(-3);
        progress.silent_mode = true;
    }

    /// Every locus has the alleles `names`, after the recessive one.
    TGenotSample sample_of(TPhenDB phenotypes, const std::vector<std::string>& names = {"A", "B", "C", "?"}) {
        alleles.loci.assign(phenotypes[0].gametes[0].alleles.size(), {});
        for (TLocus& locus : alleles.loci) {
            locus.add_allele("null");
            for (const std::string& name : names) locus.add_allele(name);
        }
        population.allele_db = &alleles;
        population.phen_db = std::move(phenotypes);
        return make_genot_sample(population);
    }

    TAlleleDB alleles;
    Population population;
};

WindowCounts count_one_by_one(const TGenotSample& sample, int self, const std::vector<int>& window,
                              int focal) {
    WindowCounts counts{};
    const auto& own = sample.individuals[self].gametes;
    for (int candidate = 0; candidate < 4; ++candidate) {
        TGamete haplotype = own[candidate % 2];
        haplotype[focal] = own[candidate / 2][focal];
        for (int other = 0; other < 2 * std::ssize(sample.individuals); ++other) {
            const TGamete& gamete = sample.individuals[other / 2].gametes[other % 2];
            if (other / 2 == self || (gamete[focal] != no_allele && gamete[focal] != haplotype[focal]))
                continue;
            int differences = 0;
            double compared = 0;
            for (const int site : window) {
                if (gamete[site] == no_allele || haplotype[site] == no_allele) continue;
                ++compared;
                differences += gamete[site] != haplotype[site];
            }
            if (differences < 2)
                (differences ? counts.near : counts.exact)[candidate] += compared / window.size();
        }
    }
    return counts;
}

TEST_F(Qph, CountsAgreeWithAScanOfAllGametes) {
    for (const AlleleCode highest : {3, 4}) {  // without and with missing data
        for (const int individuals : {5, 128, 300}) {
            TGenotSample sample = sample_of(random_phenotypes(individuals, 12, 1, highest));
            GameteCounter counter(sample);
            for (int trial = 0; trial < 200; ++trial) {
                const int self = rand_int(individuals), focal = rand_int(12);
                auto& [first, second] = sample.individuals[self].gametes;
                std::swap(first[focal], second[focal]);
                counter.exchange(self, focal);
                if (first[focal] == second[focal] || std::min(first[focal], second[focal]) == no_allele)
                    continue;
                std::vector<int> window;
                for (int site = 0; site < 12; ++site) {
                    if (site == focal || ran3() < trial / 200.0) window.push_back(site);
                }
                const WindowCounts fast = counter.countWindowHaplotypes(self, window, focal);
                const WindowCounts slow = count_one_by_one(sample, self, window, focal);
                ASSERT_THAT(fast.exact, Pointwise(DoubleNear(1e-9), slow.exact));
                ASSERT_THAT(fast.near, Pointwise(DoubleNear(1e-9), slow.near));
            }
        }
    }
}

TEST_F(Qph, RecoversThreeHaplotypes) {
    const std::vector<TGamete> founders{{1, 1, 1, 1, 1, 1, 1}, {2, 2, 1, 2, 2, 1, 3}, {1, 2, 2, 1, 3, 2, 2}};
    const TGenotSample sample = sample_of(scrambled_pairs(40, founders));
    for (const QphParameters& parameters : {QphParameters{},
                                            {.influence_zone = 0},
                                            {.gamma = 0.1, .influence_zone = -1},
                                            {.recombination_rate = 0.3}}) {
        const PhaseEstimate estimate = performGibbs(sample, parameters, {2000, 20, 50});
        int recovered = 0;
        for (std::size_t i = 0; i < sample.individuals.size(); ++i) {
            const auto is_founder = [&](int which) {
                return std::ranges::count(founders,
                                          sample.individuals[i].gamete(which, estimate.phases[i][0].phase));
            };
            recovered += is_founder(0) && is_founder(1);
        }
        // Now and then an individual's windows all settle on either side of a switch and never see it again.
        EXPECT_GE(recovered, 37);
    }
}

TEST_F(Qph, ALoneDoubleHeterozygoteFollowsTheConditionalOdds) {
    // The others hold AA four times, BB twice and AB twice.
    const TGenotSample sample = sample_of({phenotype(1, {1, 2}, {2, 1}), phenotype(2, {1, 1}, {1, 1}),
                                           phenotype(1, {2, 2}, {2, 2}), phenotype(1, {1, 2}, {1, 2})});
    const PhaseEstimate estimate = performGibbs(sample, {.alpha = 1.0, .epsilon = 0.0}, {0, 1, 20000});
    const double coupled = (5.0 * 3.0) / (5.0 * 3.0 + 3.0 * 1.0);
    EXPECT_EQ(estimate.num_ambiguous, 1);
    ASSERT_EQ(estimate.phases[0].size(), 2);
    const Phase& modal = estimate.phases[0][0].phase;
    EXPECT_NE(modal[0], modal[1]);
    EXPECT_NEAR(estimate.phases[0][0].count / 20000.0, coupled, 0.01);

    int drawn = 0;
    for (int draw = 0; draw < 20000; ++draw) drawn += &drawPhase(estimate.phases[0]) == &modal;
    EXPECT_NEAR(drawn / 20000.0, coupled, 0.015);

    // Without a prior and with nobody to ask, both phases are equally likely.
    const PhaseEstimate alone =
        performGibbs(sample_of({phenotype(1, {1, 2}, {2, 1})}), {.alpha = 0.0}, {0, 1, 2000});
    EXPECT_NEAR(alone.phases[0][0].count, 1000, 100);
}

TEST_F(Qph, OnlyVaryingLociAreSitesAndNoRealAlleleIsLost) {
    // Every locus lists missing data first. The second shows the recessive allele; the third is missing here.
    const TGenotSample sample = sample_of({phenotype(1, {1, 0, 1}, {2, 2, 1})}, {"?", "A"});
    ASSERT_EQ(sample.sites.size(), 1);
    EXPECT_EQ(sample.tokens(sample.individuals[0].gametes[0]), "A null A ");

    population.profile.MissingData = '0';
    const TGenotSample digits = sample_of({phenotype(1, {1}, {3})}, {"098", "100", "0"});
    EXPECT_THAT(digits.individuals[0].gametes, ElementsAre(TGamete{1}, TGamete{no_allele}));
}

TEST_F(Qph, MicrosatellitesAreComparedBySize) {
    const TPhenDB phenotypes{phenotype(1, {1, 1}, {3, 2}), phenotype(1, {1, 1}, {3, 4}),
                             phenotype(1, {1, 1}, {3, 4})};
    const std::vector<std::string> names{"10", "010", "12", "?"};
    EXPECT_EQ(QphChain(sample_of(phenotypes, names), {}).num_ambiguous(), 1);
    population.profile.DataType = DataType::microsat;
    EXPECT_EQ(QphChain(sample_of(phenotypes, names), {}).num_ambiguous(), 2);
}

}  // namespace
}  // namespace korv
