#include "phase/genotypes.hpp"

#include <gmock/gmock.h>

#include <set>
#include <sstream>

#include "core/errors.hpp"
#include "phase/phenotype_db.hpp"
#include "support/made_up_phenotypes.hpp"

namespace korv {
namespace {

using Alleles = std::vector<AlleleCode>;
using Pairs = std::multiset<std::pair<Alleles, Alleles>>;

Alleles alleles_of(const GenotypeLists& lists, int haplotype) {
    return {lists.haplotypes[haplotype].begin(), lists.haplotypes[haplotype].end()};
}

Pairs listed_pairs(const GenotypeLists& lists, int entry) {
    Pairs pairs;
    for (const TGenotype genotype : lists.genotypes_of(lists.phenotype_of_entry[entry])) {
        pairs.insert(std::minmax({alleles_of(lists, genotype.first), alleles_of(lists, genotype.second)}));
    }
    return pairs;
}

/// Tries every pair of the 81 haplotypes of four loci with alleles 0, 1 and 2.
Pairs compatible_pairs(const TPhenotype& shown, bool recessive) {
    const auto haplotype = [](int n) { return Alleles{n / 27, n / 9 % 3, n / 3 % 3, n % 3}; };
    Pairs pairs;
    for (int i = 0; i < 81; ++i) {
        for (int j = i; j < 81; ++j) {
            const Alleles first = haplotype(i), second = haplotype(j);
            bool fits = true;
            for (int locus = 0; locus < 4; ++locus) {
                const auto seen =
                    std::minmax(shown.gametes[0].alleles[locus], shown.gametes[1].alleles[locus]);
                const auto held = std::minmax(first[locus], second[locus]);
                fits &= held == seen || (recessive && held.first == recessive_allele &&
                                         held.second == seen.first && held.second == seen.second);
            }
            if (fits) pairs.emplace(first, second);
        }
    }
    return pairs;
}

TEST(Genotypes, AreExactlyTheCompatiblePairsWhetherBuiltAtOnceOrByWindows) {
    initialize_ran3(-1);
    const TPhenDB phenotypes = random_phenotypes(25, 4, 0, 2);
    for (const bool recessive : {false, true}) {
        const auto at_once = build_genotypes(phenotypes, all_loci(phenotypes), recessive);
        const auto window = build_genotypes(phenotypes, std::vector{3, 0}, recessive);
        const std::vector<double> all_present(window->haplotypes.size(), 0.1);
        auto extended = build_compatible_genotypes(phenotypes, *window, all_present, std::vector{2, 1});
        sort_loci(*extended);
        for (int entry = 0; entry < std::ssize(phenotypes); ++entry) {
            const Pairs expected = compatible_pairs(phenotypes[entry], recessive);
            EXPECT_EQ(listed_pairs(*at_once, entry), expected);
            EXPECT_EQ(listed_pairs(*extended, entry), expected);
        }
    }
}

TEST(Genotypes, HaplotypesWithoutFrequencyAreNotExtended) {
    const TPhenDB phenotypes{phenotype(1, {1, 1, 1}, {2, 2, 2})};
    const auto window = build_genotypes(phenotypes, std::vector{0, 1}, false);
    std::vector<double> frequencies(4, 0.3);
    frequencies[*window->haplotypes.find_haplotype(Alleles{1, 2})] = 0.0;
    const auto extended = build_compatible_genotypes(phenotypes, *window, frequencies, std::vector{2});
    EXPECT_EQ(listed_pairs(*extended, 0), (Pairs{{{1, 1, 1}, {2, 2, 2}}, {{1, 1, 2}, {2, 2, 1}}}));
}

TEST(Genotypes, TooManyAreRefusedBeforeAnyIsBuilt) {
    for (const bool recessive : {false, true}) {
        std::ostringstream log;
        const MessageRedirection redirection(log);
        const TPhenDB phenotypes{phenotype(1, Alleles(2000, 1), Alleles(2000, recessive ? 1 : 2))};
        for (const int loci : {32, 2000}) {
            EXPECT_FALSE(build_genotypes(phenotypes, std::span<const int>(all_loci(phenotypes)).first(loci),
                                         recessive));
        }
        EXPECT_THAT(log.str(), testing::HasSubstr("too many heterozygous loci"));
    }
}

TEST(PhenotypeDb, ExplodesAndMerges) {
    TPhenDB phenotypes{phenotype(2, {1, 1}, {2, 2}), phenotype(0, {1, 1}, {1, 1}),
                       phenotype(2.99995, {1, 2}, {1, 2}), phenotype(1, {1, 2}, {2, 1})};
    for (char name = 'A'; TPhenotype & entry : phenotypes) entry.name = name++;
    const auto summary = [](const TPhenDB& entries) {
        std::ostringstream text;
        for (const TPhenotype& entry : entries) text << entry.name << entry.count;
        return text.str();
    };
    EXPECT_EQ(summary(explode_base(phenotypes)), "A1C1D1A1C1C1");
    EXPECT_EQ(summary(check_pheno_redundancy(phenotypes)), "A3B0C2.99995");
}

}  // namespace
}  // namespace korv
