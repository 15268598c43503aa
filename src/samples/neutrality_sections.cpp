#include <algorithm>
#include <string>

#include "core/timed_step.hpp"
#include "samples/neutral_simulations.hpp"
#include "samples/sections.hpp"
#include "stats/neutrality.hpp"
#include "stats/tajima.hpp"

namespace korv {
namespace {

void print_count(std::string_view name, int count, std::ostream& out) {
    label(out, name) << std::right << padded(count, 12) << '\n';
}

void print_real(std::string_view name, std::optional<double> value, std::ostream& out) {
    label(out, name) << std::right;
    (value ? out << Real{*value, 12, 5} : out << padded(not_available, 12)) << '\n';
}

NeutralSamples neutral_samples(const PopulSequence& sample, double theta, const settings& options) {
    return {static_cast<int>(sample.sample_size), sample.mutation_process(theta, options),
            std::max(options.NumSimulFuTest, 0)};
}

/// D compares pi and S, which must count the same differences: it takes the plain substitutions, whatever the
/// weights and the distance method.
void test_tajima(SampleAnalysis& analysis) {
    PopulSequence& sample = *analysis.sequences();
    Document& out = analysis.out;
    const int n = static_cast<int>(sample.sample_size);
    const int sites = sample.site_counts.num_subst_sites;
    if (sites == 0 || n < 4) {
        if (n >= 4) sample.results.tajima = SimulatedTest{};
        out << "Tajima's test is impossible without polymorphic sites or with fewer than 4 gene copies\n";
        return;
    }
    const double pi = sample.sum_of_substitutions() / (n * (n - 1.0) / 2);
    const double theta = theta_S(n, sites).value;
    const TajimaStatistic tajima(n);
    const double d = tajima.tajima_D(pi, sites).value_or(0.0);
    const std::optional<double> beta_p_value = tajima.beta_p_value(d);
    const NeutralSamples simulated = neutral_samples(sample, theta, analysis.options);
    const LowerTails tails = simulate_tajima_D(simulated, d);
    sample.results.tajima = SimulatedTest{d, tails.p_value};

    print_count("Sample size", n, out);
    print_count("No. of subst. sites (S)", sites, out);
    print_real("Mean number of pairwise differences (Pi)", pi, out);
    print_real("Theta(S)", theta, out);
    print_real("Tajima's D", d, out);
    print_real("P-value (beta approximation)", beta_p_value, out);
    print_count("No. of simulated samples", simulated.replicates, out);
    print_real("Tajima's D p-value", tails.p_value, out);
    analysis.summary_row(SummaryFile::tajima) << n << sites << theta << pi << d << beta_p_value
                                              << tails.p_value << tails.not_positive << simulated.replicates;
}

void test_fu(SampleAnalysis& analysis) {
    PopulSequence& sample = *analysis.sequences();
    Document& out = analysis.out;
    const int n = static_cast<int>(sample.sample_size);
    const int alleles = static_cast<int>(analysis.allele_classes().size());
    sample.results.theta_pi = theta_pi_sd(sample.sample_size, sample.results.mean_pairwise_diff.value);
    if (alleles <= 1) {
        out << "Fu's Fs test is impossible because there is only one allele in the sample\n";
        return;
    }
    const double theta = sample.results.theta_pi->value;
    sample.results.fu_exp_no_alleles = expected_no_alleles(theta, n);
    const FuStatistic fu(sample.sample_size);
    const std::optional<double> fs = fu.Fu_Fs(theta, alleles, true);
    if (!fs) {
        out << "Fu's Fs test cannot be computed \n";
        return;
    }
    const NeutralSamples simulated = neutral_samples(sample, theta, analysis.options);
    const LowerTails tails =
        simulate_fu_fs(simulated, fu, analysis.pi_model(), analysis.is(DataType::rflp), *fs);
    sample.results.fu = {*fs, tails.p_value};

    print_count("Sample size", n, out);
    print_count(analysis.infers_haplotypes() ? "Real no. of alleles" : "No. of alleles(unchecked)", alleles,
                out);
    print_real("Theta_pi", theta, out);
    print_real("Exp. no. of alleles", sample.results.fu_exp_no_alleles, out);
    print_real("FS", fs, out);
    print_count("No. of simulated samples", simulated.replicates, out);
    print_real("FS p-value", tails.p_value, out);
    analysis.summary_row(SummaryFile::fu_fs)
        << n << alleles << theta << *fs << tails.p_value << tails.not_positive << simulated.replicates;
}

/// The frame of the two tests on sequences. It computes pi, which the summary shows beside either.
void test_sequences(SampleAnalysis& analysis, std::string_view name, void (*test)(SampleAnalysis&)) {
    if (analysis.sample.profile.unphased_genotypes()) return refuse_unphased(name, analysis.out);
    const std::string message = std::string("Testing neutrality: ").append(name).append(" ...");
    progress.print_progress(message);
    const TimedStep step('\t' + message + '\n');
    if (!analysis.prepare()) return;
    analysis.molecular_diversity();
    test(analysis);
}

constexpr std::string_view table_announcement = "\t\tComputing BMat ...\n";

/// Ewens' distribution is worked out by each test itself, but readers of the log expect these lines.
void log_table_step() {
    const TimedStep step(table_announcement);
}

}  // namespace

void tajima_section(SampleAnalysis& analysis) {
    if (analysis.sequences()) return test_sequences(analysis, "Tajima's test", test_tajima);
    analysis.out << "\n\nTajima's test is not possible for " << analysis.data_type_word()
                 << " data type\n\n\n";
}

void fu_section(SampleAnalysis& analysis) {
    if (analysis.sequences()) return test_sequences(analysis, "Fu's Fs test", test_fu);
    analysis.out << "\n Fu's Fs test is not possible for " << analysis.data_type_word() << " data type\n\n\n";
}

void ewens_watterson_section(SampleAnalysis& analysis) {
    progress.print_progress("Testing neutrality: Ewens-Watterson tests ...");
    if (haplotype_counts(analysis.sample).size() < 2) {
        warn_of_single_haplotype("Ewens-Watterson", analysis.out);
        current_message_stream() << table_announcement << "\t\t\tFile *.bnb not found... skipping task !\n";
        return;
    }
    log_table_step();
    const TimedStep step("\tTesting neutrality (Ewens-Watterson )...\n");
    const std::vector<int>& counts = analysis.allele_classes();
    if (analysis.skipped()) return;
    neutrality_tests(analysis.sample, counts, analysis.infers_haplotypes(), analysis.options, analysis.out);
}

void chakraborty_section(SampleAnalysis& analysis) {
    progress.print_progress("Testing neutrality: Chakraborty's test ...");
    log_table_step();
    const TimedStep step("\tPerforming Chakraborty's neutrality and amalgamation test ...\n");
    if (!analysis.infers_haplotypes())
        return chakraborty_test(analysis.sample, analysis.options, analysis.out);
    const std::vector<int>& counts = analysis.allele_classes();
    if (!analysis.skipped()) chakraborty_test_hapl(analysis.sample, counts, analysis.options, analysis.out);
}

}  // namespace korv
