#include <string_view>

#include "settings/summary_row.hpp"
#include "stats/ewens.hpp"
#include "stats/neutrality.hpp"

namespace korv {
namespace {

/// The sample as the test sees it.
struct Subject {
    const PopGenetics& sample;
    std::span<const int> counts;
    bool checked;

    int n() const { return static_cast<int>(sample.sample_size); }
    int k() const { return static_cast<int>(counts.size()); }

    /// Whether the number of haplotypes before merging is shown.
    bool shows_original() const { return checked && !sample.profile.GenotypicData; }
};

/// The sizes, then `results`.
void write_summary_row(const Subject& subject, const settings& options, const auto&... results) {
    SummaryRow row(SummaryFile::ewens, options, subject.sample.name);
    row << subject.n();
    if (subject.shows_original()) row << subject.sample.num_defined_haplotypes;
    ((row << subject.k()) << ... << results);
}

struct Refusal {
    std::string_view original_label;
    std::string_view reason;
    std::string_view summary;
};

constexpr Refusal all_different{"No. of original alleles in sample      :", "all gene copies are different",
                                "Ewens-Watterson test is impossible because all gene copies are different"};
constexpr Refusal one_allele{
    "No. of original alleles in sample   :", "there is only one allele in \nthe sample",
    "Ewens-Watterson test is impossible because there is only one allele in the sample"};

void refuse_test(const Refusal& refusal, const Subject& subject, const settings& options, Document& out) {
    out << "No. of genes in sample   : " << current(subject.sample.sample_size) << '\n';
    if (subject.shows_original())
        out << refusal.original_label << subject.sample.num_defined_haplotypes << '\n';
    out << "No. of alleles in sample : " << subject.k() << '\n'
        << "\nThe test is impossible because " << refusal.reason << '\n'
        << rule('-', 60) << "\n\n";
    write_summary_row(subject, options, refusal.summary);
}

void refuse_as_too_large(const Subject& subject, Document& out) {
    out << "No. of genes in sample   : " << current(subject.sample.sample_size) << '\n'
        << "No. of alleles in sample : " << subject.k() << '\n'
        << "\nThe test is impossible because the number of genes is bigger than " << max_ewens_gene_copies
        << "\n or the number of Alleles is bigger than " << max_ewens_alleles << " .\n"
        << rule('-', 60) << "\n\n";
}

void print_sizes(const Subject& subject, Document& out) {
    if (!subject.checked) {
        out << "Original haplotype definition was used for the tests\n\n"
            << "No. of genes in sample                 :" << padded(subject.n(), 12) << '\n'
            << "No. of haplotypes in sample            :" << padded(subject.k(), 12) << '\n';
        return;
    }
    out << "Haplotype real differences were checked before tests\n\n"
        << "No. of genes in sample                 :" << current(subject.sample.sample_size, 12, 5) << '\n';
    if (subject.shows_original()) {
        out << "No. of original haplotypes in sample   :" << padded(subject.sample.num_defined_haplotypes, 12)
            << '\n';
    }
    out << "No. of different haplotypes in sample  :" << padded(subject.k(), 12) << '\n';
}

void print_test(double obs_f, const HomozygosityTest& test, int replicates, Document& out) {
    out << "Observed F value                       :" << fixed(obs_f, 12, 5) << '\n'
        << "Expected F value                       :" << fixed(test.exp_f, 12, 5) << '\n'
        << "No. of simulated samples               :" << padded(replicates, 12) << '\n'
        << "Ewens-Watterson test:\n"
        << "Pr(rand F &lt;= obs F)                    :" << fixed(test.ew_p, 12, 5) << '\n'
        << "Slatkin's Exact test P-value           :" << fixed(test.slatkin_p, 12, 5) << '\n';
}

void print_obs_hapl_freqs(const Subject& subject, Document& out) {
    const Rule line = rule('-', 45);
    const auto print_copies = [&](double copies) {
        out << fixed(copies / subject.n(), 12, 7) << fixed(copies, 16, 4) << '\n';
    };
    double total = 0.0;
    {
        const Section section(out, {"obsHapFreq", "pop", subject.sample.name});
        out << '\n' << line << "\nObserved haplotype frequencies\n" << line << '\n';
        out << padded("All.#", 10) << padded("Rel. freq.", 12) << padded("Abs. Freq.", 16) << '\n'
            << line << '\n';
        for (int rank = 0; rank < subject.k(); ++rank) {
            out << padded(rank + 1, 10);
            print_copies(subject.counts[rank]);
            total += subject.counts[rank];
        }
        out << line << '\n';
    }
    out << padded("Total", 10);
    print_copies(total);
    out << line << "\n\n";
}

void print_exp_hapl_freqs(const Subject& subject, std::span<const Estimate> class_sizes, Document& out) {
    const Rule line = rule('-', 62);
    const Section section(out, {"expHapFreq", "pop", subject.sample.name});
    out << '\n' << line << "\nExpected haplotype frequencies under the infinite-allele model\n";
    out << "as predicted by Ewens' (1972) sampling distribution\n" << line << '\n';
    out << padded("All.#", 10) << padded("Rel. freq.", 12) << padded("s.d.", 12) << padded("Abs. Freq.", 16)
        << padded("s.d.", 12) << '\n';
    out << line << '\n';
    int rank = 0;
    for (const auto& [mean, sd] : class_sizes) {
        out << padded(++rank, 10) << fixed(mean / subject.n(), 12, 7) << fixed(sd / subject.n(), 12, 7)
            << fixed(mean, 16, 4) << fixed(sd, 12, 4) << '\n';
    }
    out << line << "\n\n";
}

}  // namespace

void neutrality_tests(PopGenetics& sample, std::span<const int> counts, bool checked, const settings& options,
                      Document& out) {
    const Subject subject{sample, counts, checked};
    if (subject.k() >= sample.sample_size) return refuse_test(all_different, subject, options, out);
    if (subject.k() <= 1) return refuse_test(one_allele, subject, options, out);
    if (subject.k() > max_ewens_alleles || sample.sample_size > max_ewens_gene_copies) {
        return refuse_as_too_large(subject, out);
    }
    const double obs_f = sample.results.obs_f.emplace(sum_sq_freqs(counts, sample.sample_size));
    if (!within_ewens_limits(sample.sample_size, subject.k())) {
        out << "Watterson F-test of selective neutrality is not possible with more than " << max_ewens_alleles
            << " alleles or \nwith more than " << max_ewens_gene_copies << " gene copies\n";
        return;
    }

    const int replicates = options.NumIterationsNeutralityTests;
    const auto& test = sample.results.ewens_watterson =
        test_homozygosity(counts, sample.sample_size, replicates);
    if (!test) return;

    out << std::right;
    print_sizes(subject, out);
    out << std::showpoint;
    print_test(obs_f, *test, replicates, out);
    print_obs_hapl_freqs(subject, out);
    print_exp_hapl_freqs(subject, test->class_sizes, out);
    write_summary_row(subject, options, fixed(obs_f, 0, 5), fixed(test->exp_f, 0, 5), fixed(test->ew_p, 0, 5),
                      fixed(test->slatkin_p, 0, 5));
}

}  // namespace korv
