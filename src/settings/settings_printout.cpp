#include "settings/settings_printout.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "core/number_format.hpp"

namespace korv {
namespace {

constexpr std::array<std::string_view, 9> distance_method_names = {"Pairwise difference",
                                                                   "Jukes and Cantor",
                                                                   "Kimura 2P",
                                                                   "Proportion of difference",
                                                                   "Tajima and Nei",
                                                                   "Tamura",
                                                                   "Tamura and Nei",
                                                                   "No. of different alleles (FST)",
                                                                   "Sum of squared size difference (RST)"};

/// Writes the sections of the block. The labels' misspellings are part of the format.
class SettingsPrinter {
public:
    SettingsPrinter(std::ostream& out, const settings& options) : out_(out), options_(options) {}

    void print() {
        general_options();
        out_ << " Active Tasks:\n -------------\n\n";
        if (options_.has(Task::standard_diversity)) bare_section("Standard indices:", 17);
        if (options_.has(Task::molecular_diversity)) molecular_diversity();
        if (options_.has(Task::mismatch)) mismatch();
        if (options_.has(Task::haplotype_frequencies)) haplotype_frequencies();
        if (options_.has(Task::linkage_disequilibrium)) linkage_disequilibrium();
        if (options_.has(Task::hardy_weinberg)) hardy_weinberg();
        if (options_.has(Task::tajima)) bare_section("Tajima's selective neutrality test", 35);
        if (options_.has(Task::ewens_watterson)) {
            simulated_test("Ewens-Watterson neutrality test", 32, options_.NumIterationsNeutralityTests);
        }
        if (options_.has(Task::chakraborty)) bare_section("Chakraborty's amalgammation test", 32);
        if (options_.has(Task::fu_fs)) simulated_test("Fu's Neutraliy test:", 20, options_.NumSimulFuTest);
        if (options_.amova_selected()) amova();
        if (options_.has(Task::pairwise_fst)) pairwise_fst();
        if (options_.amova_selected() || options_.has(Task::pairwise_fst)) distance_matrix();
        if (options_.has(Task::exact_differentiation)) exact_differentiation();
        if (options_.has(Task::assignment)) assignment();
        if (options_.has(Task::mantel)) mantel();
    }

private:
    void heading(std::string_view title, int underline) {
        out_ << "    " << title << "\n    " << rule('-', underline) << '\n';
    }
    void line(std::string_view text) { out_ << blanks(8) << text << '\n'; }
    void line(std::string_view label, int value) { out_ << blanks(8) << label << value << '\n'; }
    void line(std::string_view label, double value) { out_ << blanks(8) << label << current(value) << '\n'; }
    void yes_or_no(std::string_view label, bool yes) {
        out_ << blanks(8) << label << (yes ? "Yes\n" : "No\n");
    }

    /// A method without a name leaves its line open.
    void method(std::string_view label, int code) {
        const std::string_view name = distance_method_name(options_.data_type, code);
        out_ << blanks(8) << label << name << (name.empty() ? "" : "\n");
    }

    void markov_chain(int steps, int dememorisation_steps, double precision) {
        line("No. of steps in Markov chain      = ", steps);
        line("No. of Dememorisation Steps       = ", dememorisation_steps);
        line("Required precision on Probability = ", precision);
    }

    void bare_section(std::string_view title, int underline) {
        heading(title, underline);
        out_ << '\n';
    }

    void general_options() {
        out_ << " General settings:\n -----------------\n";
        line("Deletion Weight                = ", options_.DeletionWeight);
        line("Transition Weight Weight       = ", options_.TransitionWeight);
        line("Tranversion Weight Weight      = ", options_.TranversionWeight);
        line("Epsilon Value                  = ", options_.EpsilonValue);
        if (options_.FrequencyThreshold > 0.0) {
            const int digits = std::abs(static_cast<int>(std::log10(options_.FrequencyThreshold) - 0.1));
            line("Significant digits for output  = ", digits);
        } else {
            line("Significant digits for output  = unspecified");
        }
        line(options_.InferHaplotypeDefinitionFromDistanceMatrix
                 ? "Infer haplotype definition from distance matrix"
                 : "Use original haplotype definition");
        line("Alllowed level of missing data = ", options_.AllowedLevelOfMissingData);
        out_ << '\n';
    }

    void molecular_diversity() {
        heading("Molecular Diversity:", 20);
        method("Molecular Distance :", options_.DistanceMethod);
        line("GammaA Value       = ", options_.GammaAValue);
        line("Theta estimators   : ");
        if (options_.has(ThetaEstimator::homozygosity)) line("    Theta(Hom)");
        if (options_.has(ThetaEstimator::segregating_sites)) line("    Theta(S)");
        if (options_.has(ThetaEstimator::allele_count)) line("    Theta(k)");
        if (options_.has(ThetaEstimator::pairwise_differences)) line("    Theta(Pi)");
        out_ << '\n';
        if (options_.PrintMinSpannNetworkPop) line("Compute minimum spanning network between haplotypes");
        if (options_.PrintHaplDistMat) line("Print out inter-haplotypic distance matrix");
    }

    void mismatch() {
        heading("Mismatch Distribution:", 22);
        if (!options_.unphased_genotypes()) {
            method("Molecular Distance             : ", options_.MismatchDistanceMethod);
            line("GammaA Value                   = ", options_.MismatchGammaAValue);
            line("Number of bootstrap replicates : ", options_.NumBootExpDem);
        }
        out_ << '\n';
    }

    void haplotype_frequencies() {
        const bool by_em = options_.unphased_genotypes();
        heading("Haplotypic Frequency estimation:", 32);
        line("Make estimations at the:");
        if (!by_em || options_.ComputeAllHaplotypesEM) line("    Haplotypic level");
        if (by_em && options_.ComputeAllSubHaplotypesEM) line("    Pairs of loci");
        if (options_.ComputeAllAllelesEM) line("    Locus level");
        if (by_em) {
            if (!options_.ComputeAllAllelesEM && !options_.ComputeAllHaplotypesEM)
                line("    no Estimation selected");
            line("Initial Conditions               = ", options_.InitialConditionsEM);
            line("Maximum No. Of Iterations        = ", options_.MaximumNumOfIterationsEM);
            line("Bootstrap Replicates             = ", options_.NumBootstrapReplicatesEM);
            line("Initial Conditions for Bootstrap = ", options_.NumInitCondBootstrapEM);
            line(options_.RecessiveAllelesEM ? "Recessive Data" : "No recessive Data");
            line(options_.CompactHaplotypeDataBaseEM ? "Compact Haplotypes" : "Do not Compact Haplotypes");
        }
        out_ << '\n';
    }

    void linkage_disequilibrium() {
        heading("Linkage disequilibrium test:", 28);
        if (options_.unphased_genotypes()) {
            line("No. of permutations          = ", options_.MarkovChainStepsLD);
            line("No. of Initial conditions    = ", options_.InitialCondEMLD);
        } else {
            markov_chain(options_.MarkovChainStepsLD, options_.MarkovChainDememorisationStepsLD,
                         options_.PrecisionOnPValueLD);
            yes_or_no("D and D' coefficients for all pairs of alleles : ", options_.ComputeDvalues);
        }
        yes_or_no("Print Histogram and table : ", options_.PrintFlagHistogramLD != 0);
        if (options_.PrintFlagHistogramLD != 0)
            line("Significance level        = ", options_.SignificanceLevelLD);
        out_ << '\n';
    }

    void hardy_weinberg() {
        heading("Hardy-Weinberg equilibrium test:", 32);
        if (options_.genotypic_data) {
            markov_chain(options_.MarkovChainStepsHW, options_.MarkovChainDememorisationStepsHW,
                         options_.PrecisionOnPValueHW);
            switch (HardyWeinbergLevel{options_.TypeOfTestHW}) {
                case HardyWeinbergLevel::loci: line("Test association at the Locus level"); break;
                case HardyWeinbergLevel::haplotypes: line("Test association at the Haplotype level"); break;
                case HardyWeinbergLevel::both:
                    line("Test association at the Locus and Haplotype levels");
                    break;
            }
        }
        out_ << '\n';
    }

    void simulated_test(std::string_view title, int underline, int simulations) {
        heading(title, underline);
        if (!options_.unphased_genotypes()) line("No. of Simultated Samples = ", simulations);
        out_ << '\n';
    }

    void amova() {
        heading("Analysis of Molecular Variance:", 31);
        line("No. of Permutations = ", options_.NumPermutationsAMOVA);
        if (options_.genotypic_data && options_.gametic_phase && options_.IncludeIndividualLevel)
            line("Include Individual level");
        if (options_.PrintMinSpannNetworkGlob) {
            line("Compute minimum spanning network between all haplotypes in the sample");
        }
        if (options_.PrintDistanceMatrix) line("Print out inter-haplotypic distance matrix");
        out_ << '\n';
    }

    void pairwise_fst() {
        heading("Population pairwise Fst values:", 31);
        if (options_.PrintMissIntermatchs) line("Compute pairwise differences");
        if (options_.UnequalPopSizeDiv) line("Compute relative population sizes");
        if (options_.PrintConcestryCoeff) line("Compute coancestry coefficients");
        if (options_.PrintSlatkinsDist) line("Compute Slatkin's distances");
        line("No. of permutations for significance = ", options_.NumPermutationsFST);
        line("No. of permutations for Mantel test  = ", options_.NumPermMantel);
        out_ << '\n';
    }

    void distance_matrix() {
        out_ << "       Distance matrix:\n";
        if (options_.ComputeConventionalFST) {
            line("    Compute F-statistics on haplotype frequencies only");
        } else if (options_.ComputeDistanceMatrixAMOVA) {
            line("    Compute distance matrix");
            method("    Molecular distance : ", options_.DistanceMethodAMOVA);
            line("    Gamma a value      = ", options_.GammaAValueAMOVA);
        } else {
            line("    Use pre-defined distance matrix");
        }
        out_ << '\n';
    }

    void exact_differentiation() {
        heading("Exact test of population differentiation:", 41);
        markov_chain(options_.NumPermutPopDiff, options_.NumDememoPopDiff, options_.PrecProbPopDiff);
        yes_or_no("Print Histogram and table : ", options_.PrintHistoPopDiff);
        line("Significance level        = ", options_.SignLevelPopDiff);
        out_ << '\n';
    }

    void assignment() {
        out_ << '\n';
        bare_section("Assignement of individual genotypes to populations", 50);
        if (!options_.unphased_genotypes()) {
            out_ << "\n      Test is only possible for genotypic data with unknown gametic phase, "
                    "skipping task...\n\n";
        }
    }

    void mantel() {
        out_ << '\n';
        bare_section("Correlation between distance matrices.", 56);
        line("No. of Permutations for significance = ", options_.NumPermMantel);
    }

    std::ostream& out_;
    const settings& options_;
};

}  // namespace

std::string_view distance_method_name(DataType data_type, int method) {
    const bool first_or_second = method == 0 || method == 1;
    switch (data_type) {
        case DataType::dna: return method >= 0 && method <= 6 ? distance_method_names[method] : "";
        case DataType::rflp: return first_or_second ? distance_method_names[method == 0 ? 0 : 3] : "";
        case DataType::microsat: return first_or_second ? distance_method_names[7 + method] : "";
        case DataType::standard: return "Pairwise differences";
        default: return "";
    }
}

void print_distance_method(std::ostream& out, const settings& options, std::string_view label, int method) {
    if (options.ComputeConventionalFST) {
        out << "Computing conventional F-Statistics from haplotype frequencies\n";
    } else if (options.ComputeDistanceMatrixAMOVA) {
        const std::string_view name = distance_method_name(options.data_type, method);
        out << label << name << (name.empty() ? "" : "\n");
    }
}

void print_settings_banner(std::ostream& out) {
    out << boxed("Settings used for Calculations", '=', 30) << '\n';
}

void print_settings(std::ostream& out, const settings& options) {
    SettingsPrinter(out, options).print();
}

void print_ld_significance_table(std::ostream& out, const settings& options, const TriMat& p_values,
                                 std::span<const int> loci) {
    const bool shows_values = options.PrintFlagHistogramLD == 1;
    const bool shows_signs = options.PrintFlagHistogramLD == 2;
    const int width = shows_values ? 7 : shows_signs ? 3 : 2;
    const int count = static_cast<int>(loci.size());
    const Rule border = rule('-', std::ssize(loci) * (width + 1));

    out << "\nTable of significant linkage disequilibrium (significance level="
        << current(options.SignificanceLevelLD, 0, 4) << "):\n\n";
    out << blanks(10) << border << "\nLocus  #" << padded("|", 2);
    for (const int locus : loci) out << padded(locus, width) << '|';
    out << '\n' << blanks(10) << border << '\n';
    for (int r = 0; r < count; ++r) {
        out << padded(loci[r], 8) << padded("|", 2);
        for (int c = 0; c < count; ++c) {
            if (loci[r] == loci[c]) {
                out << padded("*", width) << ' ';
            } else if (shows_values) {
                out << current(p_values(r, c), width) << ' ';
            } else if (shows_signs) {
                out << padded(p_values(r, c) < options.SignificanceLevelLD ? "+" : "-", width) << ' ';
            }
        }
        out << '\n';
    }
}

}  // namespace korv
