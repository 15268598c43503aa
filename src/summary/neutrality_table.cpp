#include "summary/sections.hpp"
#include "summary/table.hpp"

namespace korv {
namespace {

constexpr RowFormat test_count_row{.decimals = std::nullopt};

void print_sample_size(SummaryTable& table) {
    table.row("Sample size", test_count_row, &PopGenetics::sample_size);
}

void print_allele_counts(SummaryTable& table, const settings& options) {
    const bool checked = options.InferHaplotypeDefinitionFromDistanceMatrix;
    table.row(checked ? "Real no. of alleles" : "No. of alleles(unchecked)", test_count_row,
              &PopGenetics::num_haplotypes);
    if (checked && !options.genotypic_data)
        table.row("Orig. no. of alleles", test_count_row, &PopGenetics::num_defined_haplotypes);
}

void print_ewens_watterson(SummaryTable& table, const settings& options, Document& out) {
    const auto simulated = [](double HomozygosityTest::*member) {
        return result_cell(&SampleResults::ewens_watterson, member);
    };
    table.subtitle("Ewens-Watterson test");
    print_sample_size(table);
    print_allele_counts(table, options);
    table.row("Observed F value", real_row, [](const PopGenetics& sample) { return sample.results.obs_f; });
    table.row("Expected F value", real_row, simulated(&HomozygosityTest::exp_f));
    out << blanks(3);  // the entity is three characters longer than the sign that it shows
    table.row("   Watterson test: Pr(rand F &lt;= obs F)", real_row, simulated(&HomozygosityTest::ew_p));
    table.row("Slatkin's exact test P-value", real_row, simulated(&HomozygosityTest::slatkin_p));
}

/// The test's own value where it ran, for it may have merged haplotypes.
std::optional<double> observed_homozygosity(const PopGenetics& sample) {
    if (sample.results.chakraborty) return sample.results.chakraborty->homozygosity;
    return member_of(sample.results.gene_diversity, &GeneDiversity::homozygosity);
}

void print_chakraborty(SummaryTable& table, const settings& options) {
    table.subtitle("Chakraborty's test");
    print_sample_size(table);
    print_allele_counts(table, options);
    table.row("Obs. homozygosity", real_row, observed_homozygosity);
    table.row("Exp. no. of alleles", real_row, [](const PopGenetics& sample) {
        return member_of(sample.results.chakraborty, &ChakrabortyTest::exp_no_alleles).value_or(0.0);
    });
    table.row("P(k or more alleles)", real_row,
              result_cell(&SampleResults::chakraborty, &ChakrabortyTest::p_value));
}

void print_tajima(SummaryTable& table) {
    table.subtitle("Tajima's D test");
    print_sample_size(table);
    table.row("S", test_count_row,
              [](const PopGenetics& sample) { return as_sequences(sample).site_counts.num_subst_sites; });
    table.row("Pi", real_row,
              [](const PopGenetics& sample) { return sample.results.mean_pairwise_diff.value; });
    // D does not exist below four gene copies; a P-value is "N.A." without simulations.
    table.row("Tajima's D", real_row, result_cell(&SampleResults::tajima, &SimulatedTest::statistic));
    table.row("Tajima's D p-value", real_row, result_cell(&SampleResults::tajima, &SimulatedTest::p_value));
}

void print_fu(SummaryTable& table, const settings& options) {
    table.subtitle("Fu's FS test");
    print_allele_counts(table, options);
    table.row("Theta_pi", real_row, result_cell(&SampleResults::theta_pi, &Estimate::value));
    table.row("Exp. no. of alleles", real_row,
              [](const PopGenetics& sample) { return sample.results.fu_exp_no_alleles; });
    // A refused Fu's test shows Fs 0; only its P-value is "N.A.".
    table.row("FS", real_row, [](const PopGenetics& sample) { return sample.results.fu.statistic; });
    table.row("FS p-value", real_row, [](const PopGenetics& sample) { return sample.results.fu.p_value; });
}

}  // namespace

void print_neutrality_table(const SummaryLevel& level, const settings& options, Document& out) {
    SummaryTable table(level, {"neutests", "Neutrality tests", "Neutrality tests", 60}, out);
    const bool sequences = level.samples.profile.sequence_data();
    if (options.has(Task::ewens_watterson)) print_ewens_watterson(table, options, out);
    if (options.has(Task::chakraborty)) print_chakraborty(table, options);
    if (sequences && options.has(Task::tajima)) print_tajima(table);
    if (sequences && options.has(Task::fu_fs)) print_fu(table, options);
    table.dash_line();
}

}  // namespace korv
