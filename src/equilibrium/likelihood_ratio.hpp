#pragma once

#include <cstdint>

#include "equilibrium/chain_batches.hpp"
#include "equilibrium/two_locus_table.hpp"
#include "phase/em.hpp"
#include "project/phenotypes.hpp"

namespace korv {

/// The likelihood of unphased genotypes at two loci with free haplotype frequencies, against that under
/// linkage equilibrium (Heredity 76:377, 1996). Both assume Hardy-Weinberg proportions, and missing data
/// count as an allele. The defaults are the result for a pair that cannot be tested.
struct LikelihoodRatioTest {
    double lnL_LD = 0.0;
    double lnL_LE = 0.0;
    std::int64_t df = 0;
    /// The share of the replicates whose statistic is at least the observed one.
    ChainEstimate exact = untestable;

    double statistic() const { return 2 * (lnL_LD - lnL_LE); }
};

/// Each replicate shuffles the gene copies of the first locus among the individuals. Makes none when
/// `permutations` is below 1.
LikelihoodRatioTest calc_link_dis_prob(const TPhenDB& phenotypes, locus_pair pair, int permutations,
                                       const EmOptions& options);

/// For recessive alleles, which cannot be seen and so not shuffled: each replicate is drawn from the allele
/// frequencies estimated for the two loci.
LikelihoodRatioTest calc_link_dis_recess(const TPhenDB& phenotypes, locus_pair pair, int replicates,
                                         const EmOptions& options);

}  // namespace korv
