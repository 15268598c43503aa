#include "compare/differentiation_report.hpp"

#include "compare/differentiation.hpp"
#include "compare/matrix_table.hpp"
#include "core/errors.hpp"
#include "core/progress.hpp"

namespace korv {
namespace {

constexpr ChainEstimate not_tested{.p_value = -1.0, .standard_deviation = 1.0, .steps = 0};

void print_heading(const Samples& samples, Document& out) {
    out << '\n'
        << rule('=', 80) << "\n== Exact Test of Sample Differentiation Based on "
        << (samples.profile.GameticPhase ? "Haplotype" : "Genotype") << " Frequencies\n"
        << rule('=', 80) << '\n';
    out.cite(Method::exact_differentiation);
    out << "\nList of labels for population samples used below:\n" << rule('-', 49) << '\n';
    const Section section(out, {"exactTestPopLabels"});
    out << "Label  \tPopulation name\n-----  \t---------------\n";
    for (int i = 0; i < samples.size(); ++i) out << "  " << i + 1 << '\t' << escaped(samples[i].name) << '\n';
    out << '\n';
}

void print_global_test(const ChainEstimate& test, std::ostream& out) {
    out << '\n'
        << rule('-', 74) << "\nGlobal test of differentiation among sample:\n"
        << rule('-', 44) << "\n\n Non-differentiation: Exact P value = " << fixed(test.p_value, 0, 5)
        << " +- " << fixed(test.standard_deviation, 5, 5) << "  (" << test.steps << " Markov steps done)";
}

void print_pair_tests(const ExactResult& result, int chain_length, std::ostream& out) {
    out << "\n\n"
        << rule('-', 74) << "\nDifferentiation test between all pairs of samples:\n"
        << rule('-', 50) << "\n\nMarkov chain length : " << chain_length
        << " steps)\n\nNon-differentiation exact P values :\n\n";
    print_matrix_table(out, static_cast<int>(result.pairs.size()), {Shape::trimmed, 12, 17, 18},
                       [&](int i, int j) {
                           const ChainEstimate test = result.pairs[i][j].value_or(not_tested);
                           print_p_value(out, test.p_value, test.standard_deviation);
                       });
}

void print_significant_pairs(const ExactResult& result, double level, std::ostream& out) {
    const int size = static_cast<int>(result.pairs.size());
    const auto significant = [&](int i, int j) {
        const ExactResult::Test& test = result.pairs[std::max(i, j)][std::min(i, j)];
        return test && test->p_value < level;
    };
    const auto print_title = [&](std::string_view text, int rule_length) {
        out << "\n\n"
            << rule('-', rule_length) << '\n'
            << text << " (significance level=" << fixed(level, 0, 4) << "):\n"
            << rule('-', rule_length) << "\n\n";
    };
    print_title("Table of significant differences", 32);
    print_significance_marks(out, size, significant);

    print_title("Histogram of the number of significant different populations", 60);
    const Rule border = rule('-', 11LL * size + 2);
    out << border << "\n|";
    for (int i = 0; i < size; ++i) out << padded(i + 1, 10) << '|';
    out << '\n' << border << "\n|";
    for (int i = 0; i < size; ++i) {
        int count = 0;
        for (int j = 0; j < size; ++j) count += i != j && significant(i, j);
        out << padded(count, 10) << '|';
    }
    out << '\n' << border << '\n';
}

}  // namespace

void make_all_tests(const Samples& samples, const settings& options, Document& out) {
    if (samples.size() < 2 || (samples.profile.unphased_genotypes() && samples.profile.RecessiveData)) return;
    progress.print_progress("Making population differentiation test...");
    const ExactResult result = test_differentiation(
        classify(samples), {options.NumPermutPopDiff, options.NumDememoPopDiff, options.PrecProbPopDiff});

    print_heading(samples, out);
    print_global_test(result.global.value_or(not_tested), out);
    print_pair_tests(result, options.NumPermutPopDiff, out);
    if (options.PrintHistoPopDiff) print_significant_pairs(result, options.SignLevelPopDiff, out);
    if (result.not_possible) {
        out << "\nAt for one population pair the test was not possible to\n"
               "be done. This is indicated by an absurde P-value of -1:";
        global_errors.report(Severity::error, "DiffInterPop::make_diff_test()",
                             Message::cannot_build_haplotype_table);
    }
}

}  // namespace korv
