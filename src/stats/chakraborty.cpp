#include <ostream>
#include <utility>

#include "core/errors.hpp"
#include "settings/summary_row.hpp"
#include "stats/ewens.hpp"
#include "stats/neutrality.hpp"

namespace korv {
namespace {

constexpr std::string_view test_name = "Chakraborty";

void refuse_as_all_different(double n, int k, Document& out) {
    out << "No. of genes in sample   : " << current(n) << '\n'
        << "No. of alleles in sample : " << k << '\n'
        << "\nThe test is impossible because all gene copies are different\n\n";
}

ChakrabortyTest compute_test(int n, int k, double homozygosity, double theta) {
    const EwensDistribution ewens(n);
    // By convention, as many alleles as gene copies have probability 0.
    return {homozygosity, expected_no_alleles(theta, n), k < n ? ewens.prob_k_alleles(k, theta) : 0.0,
            ewens.prob_k_or_more_alleles(k, theta)};
}

/// Tests against the stored theta(Hom), and writes the four values under labels as wide as the first.
void record_test(PopGenetics& sample, int k, double homozygosity, std::string_view homozygosity_label,
                 const settings& options, Document& out) {
    const int n = static_cast<int>(sample.sample_size);
    const ChakrabortyTest& test =
        sample.results.chakraborty.emplace(compute_test(n, k, homozygosity, sample.results.theta_hom->value));
    const std::pair<std::string_view, double> lines[] = {{homozygosity_label, test.homozygosity},
                                                         {"Exp. No. of alleles", test.exp_no_alleles},
                                                         {"P(exactly k alleles)", test.prob_k_alleles},
                                                         {"P(k or more alleles)", test.p_value}};
    out << std::showpoint;
    for (const auto& [label, value] : lines) {
        out << left_aligned(label, static_cast<int>(homozygosity_label.size())) << ':' << fixed(value, 12, 5)
            << '\n';
    }
    out << '\n';

    SummaryRow row(SummaryFile::chakra, options, sample.name);
    row << n << k;
    for (const auto& line : lines) row << fixed(line.second, 0, 5);
}

}  // namespace

void warn_of_single_haplotype(std::string_view test, Document& out) {
    const auto warn = [test](std::ostream& stream, std::string_view indent) {
        stream << indent << "Warning: " << test << "'s test of selective neutrality cannot be performed \n"
               << indent << "when there is a single haplotype in the sample. Skipping task...\n\n";
    };
    warn(current_message_stream(), "\t\t");
    warn(out, "");
}

void chakraborty_test(PopGenetics& sample, const settings& options, Document& out) {
    const double n = sample.sample_size;
    const int k = static_cast<int>(haplotype_counts(sample).size());
    if (k < 2) return warn_of_single_haplotype(test_name, out);
    if (k >= n) return refuse_as_all_different(n, k, out);
    if (!within_ewens_limits(n, k)) {
        out << "Chakraborty neutrality test not possible with more than " << max_ewens_alleles
            << " alleles or\nmore than " << max_ewens_gene_copies << " gene copy.\n\n";
        return;
    }
    theta_hom(sample);
    out << std::right << "No. of genes in sample       :" << fixed(n, 12, 5) << '\n'
        << "No. of alleles in sample (k) :" << padded(k, 12) << '\n';
    record_test(sample, k, sample.results.gene_diversity->homozygosity(), "Observed Homozygosity        ",
                options, out);
}

void chakraborty_test_hapl(PopGenetics& sample, std::span<const int> counts, const settings& options,
                           Document& out) {
    const double n = sample.sample_size;
    const int k = static_cast<int>(counts.size());
    if (k < 2) return warn_of_single_haplotype(test_name, out);
    if (!within_ewens_limits(n, k)) {
        out << "Chakraborty neutrality test not possible with more than " << max_ewens_alleles
            << " alleles or \nwith more than " << max_ewens_gene_copies << " gene copies\n";
        return;
    }
    if (k >= static_cast<int>(n)) return refuse_as_all_different(n, k, out);

    const GeneDiversity merged = gene_diversity(counts, n);
    sample.results.obs_f = merged.sum_sq_hapl_freqs;
    sample.results.theta_hom =
        theta_hom(merged.homozygosity(), gene_diversity(haplotype_counts(sample), n).gene_div_sd);
    out << std::right << "Haplotype real differences were checked before tests\n\n"
        << "No. of genes in sample                    :" << current(n, 12, 5) << '\n'
        << "No. of original haplotypes in sample      :" << padded(sample.num_defined_haplotypes, 12) << '\n'
        << "No. of different haplotypes in sample (k) :" << padded(k, 12) << '\n';
    record_test(sample, k, merged.homozygosity(), "Obs. Homozygosity                         ", options, out);
}

}  // namespace korv
