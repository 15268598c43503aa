#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/estimate.hpp"
#include "project/population.hpp"
#include "stats/expansion_fit.hpp"
#include "stats/gene_diversity.hpp"
#include "stats/homozygosity.hpp"
#include "stats/locus_diversity.hpp"
#include "stats/theta.hpp"

namespace korv {

/// Tajima's or Fu's test. A refused Fu's test leaves Fs 0; without simulations there is no P-value.
struct SimulatedTest {
    double statistic = 0.0;
    std::optional<double> p_value;
};

struct ChakrabortyTest {
    double homozygosity = 0.0;
    double exp_no_alleles = 0.0;  ///< given theta(Hom), as are the probabilities
    double prob_k_alleles = 0.0;
    double p_value = 0.0;  ///< P(k or more alleles)
};

/// What the analyses of one sample leave for the summary tables. An absent value was not computed.
struct SampleResults {
    LocusTable locus_table;
    std::optional<GeneDiversity> gene_diversity;
    Estimate mean_pairwise_diff;

    std::optional<Estimate> theta_hom;
    std::optional<ThetaK> theta_k;
    std::optional<Estimate> theta_s;
    std::optional<Estimate> theta_pi;

    /// Absent below four gene copies, where D does not exist; a sample without a segregating site has D 0.
    std::optional<SimulatedTest> tajima;
    SimulatedTest fu;
    double fu_exp_no_alleles = 0.0;  ///< given theta(pi)
    std::optional<double> obs_f;     ///< of the Ewens-Watterson test, known even without replicates
    std::optional<HomozygosityTest> ewens_watterson;
    std::optional<ChakrabortyTest> chakraborty;

    std::optional<ExpansionFit> demographic_fit;
    std::optional<ExpansionFit> spatial_fit;
};

/// A sample under analysis: the base of the four sample classes.
struct PopGenetics : Population {
    PopGenetics() = default;
    explicit PopGenetics(Population data) : Population(std::move(data)) {}

    /// The largest share of missing data at which a locus is still usable.
    double allowed_missing = 0.0;

    /// With `polymorphic_locus`, what the comparison of the haplotypes found. The comparison of unconverted
    /// phenotypes leaves the vectors empty, and counts every polymorphic locus and no usable one.
    std::vector<double> locus_missing;  ///< share of the gene copies
    std::vector<char> locus_usable;
    int num_usable_loci = 0;
    int num_polymorphic_loci = 0;  ///< among the usable ones

    SampleResults results;
};

/// The copies of each haplotype entry that has any, in decreasing order. Their number is the sample's k.
std::vector<int> haplotype_counts(const Population& sample);

/// Computes the diversity of the haplotype entries and stores it.
const GeneDiversity& gene_diversity(PopGenetics& sample);

/// Computes theta(Hom) and stores it, with the gene diversity that it comes from.
const Estimate& theta_hom(PopGenetics& sample);

}  // namespace korv
