#include <vector>

#include "summary/sections.hpp"
#include "summary/site_totals.hpp"
#include "summary/table.hpp"

namespace korv {
namespace {

auto site_count(int SiteCounts::*count) {
    return [count](const PopGenetics& sample) { return as_sequences(sample).site_counts.*count; };
}

void print_dna_rows(SummaryTable& table, const SummaryLevel& level, Document& out) {
    table.row("No. of transitions", count_row, site_count(&SiteCounts::num_transitions));
    table.row("No. of transversions", count_row, site_count(&SiteCounts::num_transversions));
    table.row("No. of substitutions", count_row, site_count(&SiteCounts::num_substitutions));
    table.row("No. of indels", count_row, site_count(&SiteCounts::num_indels));
    table.row("No. of ts. sites", count_row, site_count(&SiteCounts::num_ts_sites));
    table.row("No. of tv. sites", count_row, site_count(&SiteCounts::num_tv_sites));
    table.open_row("No. of subst. sites", count_row, site_count(&SiteCounts::num_subst_sites));
    if (const auto total = count_subst_sites(level))
        out << "  Total:" << padded(*total, SummaryTable::statistic_width);
    out << '\n';

    const std::vector<int> private_sites = count_private_subst_sites(level);
    auto next = private_sites.begin();
    table.row("No. private subst. sites", count_row, [&next](const PopGenetics&) { return *next++; });
    table.row("No. of indel sites", count_row, site_count(&SiteCounts::num_indels));
    table.row("Pi", {.decimals = 3},
              [](const PopGenetics& sample) { return sample.results.mean_pairwise_diff.value; });
    out << '\n';
}

void print_theta_rows(SummaryTable& table, const settings& options, bool sequences) {
    if (options.has(ThetaEstimator::allele_count) && !options.unphased_genotypes()) {
        table.row("Theta_k", real_row, result_cell(&SampleResults::theta_k, &ThetaK::value));
        table.row("Theta_k_lower", real_row, result_cell(&SampleResults::theta_k, &ThetaK::low));
        table.row("Theta_k_upper", real_row, result_cell(&SampleResults::theta_k, &ThetaK::high));
    }
    const auto with_sd = [&](ThetaEstimator estimator, const std::string& label,
                             std::optional<Estimate> SampleResults::*theta) {
        if (!options.has(estimator)) return;
        table.row(label, real_row, result_cell(theta, &Estimate::value));
        table.row("s.d. " + label, real_row, result_cell(theta, &Estimate::sd));
    };
    with_sd(ThetaEstimator::homozygosity, "Theta_H", &SampleResults::theta_hom);
    if (!sequences) return;
    with_sd(ThetaEstimator::segregating_sites, "Theta_S", &SampleResults::theta_s);
    with_sd(ThetaEstimator::pairwise_differences, "Theta_pi", &SampleResults::theta_pi);
}

}  // namespace

void print_molecular_table(const SummaryLevel& level, const settings& options, Document& out) {
    SummaryTable table(level,
                       {.short_name = "moldiv",
                        .tree_label = "Molecular diversity",
                        .title = "Molecular diversity indexes",
                        .label_width = 25,
                        .element = "sumMolecDivIndexes",
                        .samp = "moldiv",
                        .blank_line_in_element = true},
                       out);
    if (options.data_type == DataType::dna) print_dna_rows(table, level, out);
    print_theta_rows(table, options, level.samples.profile.sequence_data());
    // Unlike the other tables, this one has its last rule outside its element.
    table.close_element();
    table.dash_line();
}

}  // namespace korv
