#include "equilibrium/linkage.hpp"

#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/special_functions.hpp"
#include "equilibrium/chain_batches.hpp"
#include "equilibrium/disequilibrium_tables.hpp"
#include "equilibrium/likelihood_ratio.hpp"
#include "equilibrium/linked_loci.hpp"
#include "phase/refusal.hpp"
#include "settings/summary_row.hpp"

namespace korv {
namespace {

constexpr int longest_single_chain = 100000;
constexpr int restarted_batch_size = 20000;

void print_title(std::ostream& out) {
    out << "Test of linkage disequilibrium for all pairs of loci:\n" << rule('-', 53) << "\n\n\n";
}

ChainEstimate test_exactly(const Population& sample, locus_pair pair, const settings& options) {
    const int length = options.MarkovChainStepsLD;
    std::optional<TwoLocusTable> table = make_all_table(sample, pair);
    if (!table) {
        progress.advance(work_per_chain_step * length);
        return untestable;
    }
    TableChain chain(std::move(table->counts));
    if (length <= longest_single_chain)
        return run_single_chain(chain, length, options.MarkovChainDememorisationStepsLD);
    const BatchPlan plan{length / restarted_batch_size + 1, restarted_batch_size};
    return run_restarted(chain, plan, options.MarkovChainDememorisationStepsLD, options.PrecisionOnPValueLD);
}

void print_exact_tests(const Population& sample, const std::vector<int>& loci, settings& options,
                       Document& out) {
    print_title(out);
    out << "Exact test using a Markov chain :\nChain length     :" << options.MarkovChainStepsLD
        << "\nDememorization   :" << options.MarkovChainDememorisationStepsLD
        << "\nNote: The test is only performed for polymorphic pairs of loci\n\n";
    TriMat p_values(static_cast<int>(loci.size()));
    // The run's estimate of its work counts all pairs of loci, so each test also stands for some untested
    // ones.
    const auto pairs = [](double count) { return count * (count - 1) / 2; };
    const double untested_per_test = pairs(sample.get_num_loci()) / pairs(p_values.dim()) - 1;
    for (int i = 1; i < p_values.dim(); ++i) {
        for (int j = 0; j < i; ++j) {
            const locus_pair pair{loci[j], loci[i]};
            const ChainEstimate test = test_exactly(sample, pair, options);
            progress.advance(untested_per_test * 0.001 * options.MarkovChainStepsLD);
            p_values(i, j) = test.p_value;
            out << "Pair (" << pair.first << ", " << pair.second << ") Exact P=" << current(test.p_value)
                << "  +-  " << current(test.standard_deviation) << " (" << test.steps << " Steps done)\n";
            SummaryRow(SummaryFile::l_d_pro, options, sample.name)
                << pair.first << pair.second << test.steps << general(test.p_value)
                << general(test.standard_deviation);
        }
    }
    print_significant_pairs(out, options, p_values, loci);
    print_ld_histo(sample, loci, p_values, options, out);
}

LikelihoodRatioTest test_likelihood_ratio(const Population& sample, locus_pair pair,
                                          const settings& options) {
    const EmOptions em{.starts = options.InitialCondEMLD,
                       .max_iterations = options.MaximumNumOfIterationsEM,
                       .epsilon = options.EpsilonValue,
                       .recessive = options.RecessiveAllelesEM};
    const bool first = sample.polymorphic_locus[pair.first];
    const bool second = sample.polymorphic_locus[pair.second];
    // A locus that shows one allele can still hide the recessive one.
    if (em.recessive ? !first && !second : !first || !second) {
        progress.advance(work_per_em_start * em.starts * options.MarkovChainStepsLD);
        return {};
    }
    const auto test = em.recessive ? calc_link_dis_recess : calc_link_dis_prob;
    return test(sample.phen_db, pair, options.MarkovChainStepsLD, em);
}

void print_pair(std::ostream& out, locus_pair pair, const LikelihoodRatioTest& test, bool exact) {
    out << std::right << std::showpoint;
    if (exact) {
        out << "Pair(" << pair.first << ", " << pair.second << ")\n"
            << blanks(10) << "LnLHood LD : " << fixed(test.lnL_LD, 10, 5) << blanks(10)
            << "LnLHood LE : " << fixed(test.lnL_LE, 10, 5) << '\n'
            << blanks(10) << "Exact P= " << fixed(test.exact.p_value, 8, 5) << "  +-  "
            << fixed(test.exact.standard_deviation, 8, 5) << " (" << test.exact.steps
            << " permutations done)   ";
    }
    const double statistic = std::abs(test.statistic());
    const double p_value = test.df > 0 ? Prob_of_chi_sq(static_cast<double>(test.df), statistic) : 1.0;
    out << "  Chi-square test value=" << fixed(statistic, 8, 5) << " (P = " << fixed(p_value, 8, 5) << ",  "
        << test.df << " d.f.)\n";
}

}  // namespace

void calc_all_gam_des(const Population& sample, settings& options, Document& out) {
    constexpr auto reporter = "PopGenetics::calc_all_gam_des()";
    if (sample.haplotype_list.empty())
        return global_errors.report(Severity::error, reporter, Message::empty_haplotype_list);
    std::vector<int> loci;
    for (int locus = 0; locus < std::ssize(sample.polymorphic_locus); ++locus) {
        if (sample.polymorphic_locus[locus]) loci.push_back(locus);
    }
    if (loci.size() < 2)
        return global_errors.report(Severity::warning, reporter, Message::linkage_needs_two_loci);

    const int length = options.MarkovChainStepsLD;
    if (options.MakeExactTestLD && length != 0 && check_length("MarkovChainStepsLD", length, out)) {
        print_exact_tests(sample, loci, options, out);
    }
    for (std::size_t i = 1; i < loci.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            out << '\n'
                << rule('-', 20) << "\nLoci " << loci[j] << " and " << loci[i] << '\n'
                << rule('-', 20) << '\n';
            calc_d_sd_values(sample, {loci[j], loci[i]}, options, out);
        }
    }
}

void calc_all_link_des(const Population& sample, settings& options, Document& out) {
    out << "\n\n";
    print_title(out);
    out << (options.RecessiveAllelesEM ? "Resampling test using the EM algorithm (recessive data)"
                                       : "Permutation test using the EM algorithm")
        << "\nNumber of permutations               : " << options.MarkovChainStepsLD
        << "\nNumber of initial conditions for EM  : " << options.InitialCondEMLD << "\n\n";
    std::vector<int> loci(sample.polymorphic_locus.size());
    std::iota(loci.begin(), loci.end(), 0);
    if (loci.size() == 1) out << "\nThe permutation test is not possible with only 1 locus\n";

    if (options.InitialCondEMLD < 1 || options.MaximumNumOfIterationsEM < 1) {
        return refuse_setting(out, "Population::calc_all_link_des()", "LINKAGE DISEQUILIBRIUM NOT TESTED....",
                              options.InitialCondEMLD < 1 ? "InitialCondEMLD must be at least 1"
                                                          : "MaximumNumOfIterationsEM must be at least 1");
    }
    const bool permuted = check_length("MarkovChainStepsLD", options.MarkovChainStepsLD, out);
    TriMat p_values(static_cast<int>(loci.size()));
    for (const int second : loci) {
        for (int first = 0; first < second; ++first) {
            const LikelihoodRatioTest test = test_likelihood_ratio(sample, {first, second}, options);
            p_values(second, first) = test.exact.p_value;
            print_pair(out, {first, second}, test, permuted && options.MakeExactTestLD);
        }
    }
    if (!permuted) return;
    print_ld_histogram(sample, p_values, options, out);
    print_significant_pairs(out, options, p_values, loci);
}

}  // namespace korv
