#include "compare/comparisons.hpp"

#include <algorithm>

#include "amova/project_data.hpp"
#include "compare/mantel_report.hpp"
#include "compare/pairwise_report.hpp"
#include "core/errors.hpp"
#include "core/progress.hpp"
#include "stats/allele_size.hpp"

namespace korv {
namespace {

constexpr std::string_view reporter = "Amova::CalcPairDist()";

using SampleOrder = std::vector<const Population*>;

/// The key TestSignificancePairewiseFST has no say in this.
bool wants_tests(const settings& options) {
    return options.pairwise_report_selected() && options.NumPermutationsFST > 0 &&
           (options.ComputePairwiseFST || options.PrintMissIntermatchs);
}

SampleOrder in_index_order(const Samples& samples) {
    SampleOrder order;
    for (const Population& sample : samples) order.push_back(&sample);
    std::ranges::stable_sort(order, {}, &Population::sample_index);
    return order;
}

PairwiseOptions pairwise_options(const settings& options, const ProfileSettings& profile) {
    return {.unit = profile.unphased_genotypes() ? PermutedUnit::individual : PermutedUnit::gene_copy,
            .plan = square_root_batches(wants_tests(options) ? options.NumPermutationsFST : 0),
            .divergence = options.pairwise_report_selected() && options.UnequalPopSizeDiv &&
                          options.PrintMissIntermatchs};
}

std::optional<PairwiseResult> compare_samples(const SampleOrder& samples, const DistMat& distances,
                                              const PairwiseOptions& options) {
    std::vector<GeneCopies> copies;
    for (const Population* sample : samples) copies.push_back(gene_copies(*sample));
    return compare_pairs(copies, distance_view(distances), options);
}

TriMat delta_mu_matrix(const SampleOrder& samples) {
    TriMat matrix(static_cast<int>(samples.size()));
    std::vector<std::vector<double>> mean_sizes;
    for (int i = 0; i < matrix.dim(); ++i) {
        mean_sizes.push_back(convert_alleles_to_numbers(*samples[i]));
        for (int j = 0; j < i; ++j) matrix(i, j) = delta_mu_square(mean_sizes[j], mean_sizes[i]);
    }
    return matrix;
}

void compare_and_print(const Project& project, const Samples& samples, const DistMat* distances,
                       Document& out) {
    const settings& options = project.calc_settings;
    const SampleOrder order = in_index_order(samples);
    const PairwiseOptions pair_options = pairwise_options(options, samples.profile);
    progress.print_progress("Computing pairwise distances...");
    const Stopwatch stopwatch;

    std::optional<PairwiseResult> pairs;
    if (distances && needs_pair_statistics(options, project.mantel)) {
        pairs = compare_samples(order, *distances, pair_options);
        if (!pairs) return global_errors.report(Severity::error, reporter, Message::no_degrees_of_freedom);
    }
    if (options.pairwise_report_selected()) {
        const TriMat delta_mu = options.ComputeDeltaMuSqr ? delta_mu_matrix(order) : TriMat();
        const std::int64_t permutations = pairs ? pair_options.plan.count() : 0;
        current_message_stream() << '\n'
                                 << stopwatch.milliseconds() << " ms to compute pairwise differences"
                                 << (permutations > 0 ? " and test significance\n" : "\n");
        print_pairwise_report({order, pairs, permutations, delta_mu}, options, out);
        current_message_stream() << "\nAll FST distances have been computed and written to file\n\n";
    }
    out << '\n';
    if (options.has(Task::mantel)) {
        const TriMat fst = pairs ? pairs->fst_matrix() : TriMat();
        do_mantel_test(project.mantel, pairs ? &fst : nullptr, order, options.NumPermMantel, out);
    }
}

}  // namespace

bool needs_pair_statistics(const settings& options, const Mantel& mantel) {
    const bool for_tables =
        options.ComputePairwiseFST || options.PrintFstVals || options.PrintMissIntermatchs;
    return (options.pairwise_report_selected() && for_tables) ||
           (options.has(Task::mantel) && mantel.uses_fst());
}

void CalcPairDist(const Project& project, const Samples& samples, const DistMat* distances, Document& out) {
    if (samples.empty()) return;
    if (samples.profile.unphased_genotypes() && project.calc_settings.RecessiveAllelesEM) {
        out << "Population pairwise FSTs not possible with recessive Data\n";
        return;
    }
    try {
        compare_and_print(project, samples, distances, out);
    } catch (const std::bad_alloc&) {
        global_errors.report(Severity::memory, reporter, Message::not_enough_memory);
    }
}

}  // namespace korv
