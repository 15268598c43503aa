#include "samples/neutral_simulations.hpp"

#include <vector>

#include "core/batch_plan.hpp"
#include "core/estimate.hpp"
#include "core/progress.hpp"
#include "demography/simulated_sample.hpp"
#include "samples/sequence_distance.hpp"
#include "samples/variant_table.hpp"
#include "stats/tajima.hpp"

namespace korv {
namespace {

template <class Statistic>
LowerTails simulate(const NeutralSamples& samples, double observed, Statistic statistic) {
    constexpr int replicates_per_work_unit = 50;
    if (samples.replicates <= 0) return {};

    SampleSimulator simulator(samples.gene_copies);
    double not_above_observed = 0.0;
    double not_positive = 0.0;
    for (int replicate = 0; replicate < samples.replicates; ++replicate) {
        if (!simulator.simulate_sample(samples.process)) return {};
        const double value = statistic(simulator);
        not_above_observed += value <= observed + tie_tolerance;
        not_positive += value <= tie_tolerance;
        if ((replicate + 1) % replicates_per_work_unit == 0) progress.advance(1.0);
    }
    return {not_above_observed / samples.replicates, not_positive / samples.replicates};
}

/// The corrected distances summed over all pairs of gene copies; none when the correction fails for a pair.
/// The simulated states are numbered as the bases of `SiteState`.
std::optional<double> sum_of_corrected_distances(const SimulatedHaplotypes& haplotypes, DistanceModel model,
                                                 int num_sites) {
    std::vector<std::span<const int>> rows;
    for (int haplotype = 0; haplotype < haplotypes.size(); ++haplotype)
        rows.push_back(haplotypes.states(haplotype));
    const auto counts = haplotypes.counts();
    const std::vector<char> usable(haplotypes.num_columns(), true);
    PairCounts untouched;
    untouched.sites[PairCounts::bases] = untouched.sites[PairCounts::letters] =
        num_sites - haplotypes.num_columns();

    const SequenceDistance formula(model, {}, haplotypes.draw_base_counts(num_sites));
    const auto score = [](int, int a, int b) {
        return compare_states(static_cast<SiteState>(a), static_cast<SiteState>(b));
    };
    double sum = 0.0;
    bool complete = true;
    VariantTable(rows, counts).for_each_pair(usable, score, [&](int i, int j, const PairCounts& pair) {
        const std::optional<double> distance = formula.distance(pair + untouched);
        complete &= distance.has_value();
        sum += distance.value_or(0.0) * counts[i] * counts[j];
    });
    return complete ? std::optional(sum) : std::nullopt;
}

}  // namespace

LowerTails simulate_tajima_D(const NeutralSamples& samples, double observed) {
    const TajimaStatistic tajima(samples.gene_copies);
    return simulate(samples, observed, [&](SampleSimulator& simulator) {
        const SiteVariation variation = simulator.site_variation();
        return tajima.tajima_D(variation.mean_pairwise_diff, variation.polymorphic_sites).value_or(0.0);
    });
}

LowerTails simulate_fu_fs(const NeutralSamples& samples, const FuStatistic& fu, DistanceModel model,
                          bool report, double observed) {
    const double pairs = samples.gene_copies * (samples.gene_copies - 1.0) / 2;
    return simulate(samples, observed, [&](SampleSimulator& simulator) {
        const SimulatedHaplotypes& haplotypes = simulator.read_simulated_sample();
        const std::optional<double> corrected =
            model.corrected() ? sum_of_corrected_distances(haplotypes, model, samples.process.num_sites)
                              : std::nullopt;
        const double pi = corrected ? *corrected / pairs : simulator.site_variation().mean_pairwise_diff;
        return fu.Fu_Fs(pi, haplotypes.size(), report).value_or(infinity_marker);
    });
}

}  // namespace korv
