#include "report/citations.hpp"

#include <algorithm>
#include <map>
#include <vector>

namespace korv {
namespace {

struct Citation {
    std::string_view anchor;
    std::string_view text;
};

// An anchor names the method and ends in the year of its source.
constexpr Citation citations[] = {
    {"amalgamation_1990", "Amalgamation test. Am. J. Hum. Genet. 47:87 (1990)"},
    {"amova_1992", "Analysis of molecular variance. Genetics 131:479 (1992)"},
    {"assignment_1995", "Assignment of genotypes. Mol. Ecol. 4:347 (1995)"},
    {"assignment_dispersal_1998", "Assignment and dispersal. Trends Ecol. Evol. 13:43 (1998)"},
    {"coalescent_1990", "Coalescent simulation. Oxf. Surv. Evol. Biol. 7:1 (1990)"},
    {"coancestry_1983", "Coancestry distance. Genetics 105:767 (1983)"},
    {"differentiation_exact_1995", "Exact test of differentiation. Evolution 49:1280 (1995)"},
    {"differentiation_genotypes_1996", "Differentiation of genotypes. Genetics 144:1933 (1996)"},
    {"divergence_time_2000", "Corrected divergence. Proc. R. Soc. Lond. B 267:81 (2000)"},
    {"em_algorithm_1977", "EM algorithm. J. R. Stat. Soc. B 39:1 (1977)"},
    {"em_haplotypes_1995", "EM estimation of haplotypes. Mol. Biol. Evol. 12:921 (1995)"},
    {"ewens_exact_1994", "Exact test of neutrality. Genet. Res. 64:71 (1994)"},
    {"ewens_exact_1996", "Correction to the exact test. Genet. Res. 68:259 (1996)"},
    {"ewens_sampler_1977", "Random samples of neutral alleles. Genetics 86:482 (1977)"},
    {"ewens_sampling_1972", "Ewens' sampling formula. Theor. Popul. Biol. 3:87 (1972)"},
    {"expansion_bootstrap_1999", "Bootstrap of the expansion fit. Genetics 152:1079 (1999)"},
    {"expansion_fit_1995", "Moment fit of a sudden expansion. Evolution 49:608 (1995)"},
    {"f_statistics_1984", "Estimators of F-statistics. Evolution 38:1358 (1984)"},
    {"fst_outliers_1996", "FST outlier test. Proc. R. Soc. Lond. B 263:1619 (1996)"},
    {"fu_fs_1997", "Fu's test of neutrality. Genetics 147:915 (1997)"},
    {"gamma_distances_1990", "Gamma-corrected distances. Mol. Biol. Evol. 7:82 (1990)"},
    {"gene_diversity_1987", "Gene diversity. Molecular Evolutionary Genetics (1987)"},
    {"genetic_data_analysis_1996", "Discrete genetic data. Genetic Data Analysis II (1996)"},
    {"genotype_probabilities_1949", "Exact genotype probabilities. Ann. Math. Stat. 20:91 (1949)"},
    {"haplotype_frequencies_1974", "Two-locus haplotype frequencies. Heredity 33:229 (1974)"},
    {"hierarchical_outliers_2009", "Hierarchical FST outliers. Heredity 103:285 (2009)"},
    {"homozygosity_test_1978", "Homozygosity test of neutrality. Genetics 88:405 (1978)"},
    {"hw_chain_1992", "Markov chain Hardy-Weinberg test. Biometrics 48:361 (1992)"},
    {"jukes_cantor_1969", "Jukes-Cantor distance. Mamm. Protein Metab. 3:21 (1969)"},
    {"kimura_1980", "Kimura two-parameter distance. J. Mol. Evol. 16:111 (1980)"},
    {"linkage_d_1960", "Linkage disequilibrium D. Evolution 14:458 (1960)"},
    {"linkage_em_1996", "Linkage test on genotypes by EM. Heredity 76:377 (1996)"},
    {"linkage_exact_1994", "Exact linkage disequilibrium test. Genetics 137:331 (1994)"},
    {"mismatch_1992", "Mismatch distribution. Mol. Biol. Evol. 9:552 (1992)"},
    {"qph_2003", "Phase estimation in windows. Hum. Genomics 1:7 (2003)"},
    {"raggedness_1994", "Raggedness index. Hum. Biol. 66:591 (1994)"},
    {"rst_1995", "RST and linearised FST. Genetics 139:457 (1995)"},
    {"spanning_tree_1957", "Minimum spanning tree. Bell Syst. Tech. J. 36:1389 (1957)"},
    {"spatial_expansion_2004", "Spatial expansion. Mol. Ecol. 13:853 (2004)"},
    {"tajima_d_1989", "Tajima's test of neutrality. Genetics 123:585 (1989)"},
    {"tajima_nei_1984", "Tajima-Nei distance. Mol. Biol. Evol. 1:269 (1984)"},
    {"tamura_1992", "Tamura's distance. Mol. Biol. Evol. 9:678 (1992)"},
    {"tamura_nei_1993", "Tamura-Nei distance. Mol. Biol. Evol. 10:512 (1993)"},
    {"theta_hom_1979", "Theta(Hom). Genetics 92:623 (1979)"},
    {"theta_pi_1983", "Theta(pi) and its variance. Genetics 105:437 (1983)"},
    {"theta_s_1975", "Theta(S). Theor. Popul. Biol. 7:256 (1975)"},
};

}  // namespace

std::span<const std::string_view> cited_anchors(Method method) {
    static const std::map<Method, std::vector<std::string_view>> literature = {
        {Method::standard_diversity, {"gene_diversity_1987"}},
        {Method::molecular_diversity,
         {"theta_pi_1983", "gene_diversity_1987", "theta_hom_1979", "ewens_sampling_1972", "theta_s_1975"}},
        {Method::mismatch,
         {"mismatch_1992", "raggedness_1994", "expansion_fit_1995", "expansion_bootstrap_1999",
          "spatial_expansion_2004"}},
        {Method::haplotype_frequencies,
         {"haplotype_frequencies_1974", "em_algorithm_1977", "em_haplotypes_1995",
          "genetic_data_analysis_1996", "qph_2003"}},
        {Method::em_algorithm, {"em_haplotypes_1995"}},
        {Method::qph_algorithm, {"qph_2003"}},
        {Method::linkage_disequilibrium, {"linkage_exact_1994", "linkage_em_1996", "linkage_d_1960"}},
        {Method::hardy_weinberg, {"hw_chain_1992", "genotype_probabilities_1949"}},
        {Method::tajima, {"tajima_d_1989", "coalescent_1990"}},
        {Method::fu_fs, {"fu_fs_1997"}},
        {Method::ewens_watterson,
         {"ewens_sampling_1972", "homozygosity_test_1978", "ewens_sampler_1977", "ewens_exact_1994",
          "ewens_exact_1996"}},
        {Method::chakraborty, {"amalgamation_1990"}},
        {Method::spanning_tree, {"spanning_tree_1957"}},
        {Method::haplotype_distances,
         {"jukes_cantor_1969", "kimura_1980", "tajima_nei_1984", "gamma_distances_1990", "tamura_1992",
          "tamura_nei_1993", "rst_1995"}},
        {Method::amova, {"f_statistics_1984", "amova_1992", "genetic_data_analysis_1996"}},
        {Method::divergence_time, {"divergence_time_2000"}},
        {Method::coancestry, {"coancestry_1983"}},
        {Method::slatkin_fst, {"rst_1995"}},
        {Method::exact_differentiation, {"differentiation_exact_1995", "differentiation_genotypes_1996"}},
        {Method::assignment, {"assignment_1995", "assignment_dispersal_1998"}},
        {Method::selection_scan, {"fst_outliers_1996", "hierarchical_outliers_2009"}},
    };
    return literature.at(method);
}

std::string_view get_reference(std::string_view anchor) {
    const auto row = std::ranges::find(citations, anchor, &Citation::anchor);
    return row == std::end(citations) ? "" : row->text;
}

}  // namespace korv
