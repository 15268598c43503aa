#include "compare/assignment.hpp"

#include <iomanip>
#include <new>

#include "compare/genotype_likelihoods.hpp"
#include "core/errors.hpp"

namespace korv {
namespace {

constexpr int column_width = 10;
constexpr int decimals = 3;

void print_heading(const Samples& samples, Document& out) {
    out.add_result_link(1, "_genot_assignment", "Genotype assignment");
    out << '\n' << boxed("== LIKELIHOOD OF INDIVIDUAL GENOTYPES IN ALL POPULATIONS ==", '=', 59) << '\n';
    out.cite(Method::assignment);
    out << "\nList of labels for population samples used below:\n" << rule('=', 49) << '\n';
    const Section section(out, {"genotPopLabels"});
    out << "Sample label  \tSample name\n------------  \t----------\n";
    for (int i = 0; i < samples.size(); ++i)
        out << blanks(7) << i + 1 << ":\t" << escaped(samples[i].name) << '\n';
}

IndLikelihood estimate_frequencies(const Samples& samples, const TAlleleDB& alleles) {
    try {
        return IndLikelihood(samples, alleles);
    } catch (const std::bad_alloc&) {
        global_errors.report(Severity::memory, "IndLikelihood::calc_alleles_freqs()",
                             Message::not_enough_memory);
        throw;
    }
}

void print_likelihoods(const Samples& samples, int index, const IndLikelihood& likelihood, Document& out) {
    const Section section(out, {"genotypeLikelihoodMatrix", "pop", samples[index].name});
    out << "Sample" << index + 1 << "\n----------\n" << std::right << std::showpoint << blanks(column_width);
    for (int number = 1; number <= samples.size(); ++number) out << padded(number, column_width);
    out << '\n' << std::fixed << std::setprecision(decimals);
    for (const TPhenotype& phenotype : samples[index].phen_db) {
        out << escaped(phenotype.name, column_width) << '\t';
        for (const std::optional<double> value : likelihood.compute_likelihoods(phenotype)) {
            // The blank keeps the likelihoods of thousands of loci apart.
            out << ' ' << fixed_or_na(value, column_width - 1, decimals);
        }
        out << '\n';
    }
    out << '\n';
}

}  // namespace

void run_assignment_test(const Samples& samples, const TAlleleDB& alleles, Document& out) {
    print_heading(samples, out);
    const IndLikelihood likelihood = estimate_frequencies(samples, alleles);
    out << '\n';
    for (int index = 0; index < samples.size(); ++index) print_likelihoods(samples, index, likelihood, out);
}

}  // namespace korv
