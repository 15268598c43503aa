#include "demography/expansion_bootstrap.hpp"

#include <algorithm>
#include <numeric>

#include "demography/simulated_sample.hpp"

namespace korv {
namespace {

constexpr int num_sites = 400;
constexpr double least_size_ratio = 2.5e-7;

/// The first `num_classes` classes of `counts` as shares of all its pairs, and their mean over all classes.
ObservedMismatch as_frequencies(std::span<const std::int64_t> counts, std::size_t num_classes) {
    ObservedMismatch mismatch;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        mismatch.num_pairs += static_cast<double>(counts[k]);
        mismatch.mean += static_cast<double>(k) * static_cast<double>(counts[k]);
    }
    mismatch.mean /= mismatch.num_pairs;
    for (const std::int64_t count : counts.first(num_classes)) {
        mismatch.frequencies.push_back(static_cast<double>(count) / mismatch.num_pairs);
    }
    mismatch.raggedness = raggedness(counts.first(num_classes));
    return mismatch;
}

bool simulate_genealogies(SampleSimulator& simulator, Expansion model, const ExpansionParameters& fitted) {
    const MutationProcess process{MutationModel::new_allele, 0.5 * fitted.theta1, num_sites,
                                  equal_site_rates};
    const double expansion_time = fitted.tau / fitted.theta1;
    if (model == Expansion::spatial) {
        return simulator.simulate_sample_spatial(process, expansion_time, 0.5 * fitted.M);
    }
    return simulator.simulate_sample_growth(process, expansion_time,
                                            std::max(fitted.theta0 / fitted.theta1, least_size_ratio));
}

ObservedMismatch simulated_mismatch_distribution(const SimulatedHaplotypes& haplotypes,
                                                 std::size_t num_classes) {
    std::vector<std::int64_t> counts(std::max<std::size_t>(num_classes, num_sites + 1));
    const std::span<const int> copies = haplotypes.counts();
    for (int i = 0; i < haplotypes.size(); ++i) {
        counts[0] += std::int64_t{copies[i]} * (copies[i] - 1) / 2;
        for (int j = 0; j < i; ++j)
            counts[haplotypes.differences(i, j)] += std::int64_t{copies[i]} * copies[j];
    }
    return as_frequencies(counts, num_classes);
}

void add_replicate(ExpansionBootstrap& bootstrap, const ExpansionParameters& refitted,
                   const ObservedMismatch& simulated, int polymorphic_sites) {
    ++bootstrap.num_replicates;
    bootstrap.tau.add(refitted.tau);
    bootstrap.theta0.add(refitted.theta0);
    bootstrap.theta1.add(refitted.theta1);
    bootstrap.M.add(refitted.M);
    bootstrap.mean_pairwise_diff.add(simulated.mean);
    bootstrap.polymorphic_sites.add(polymorphic_sites);
    for (std::size_t k = 0; k < bootstrap.classes.size(); ++k)
        bootstrap.classes[k].add(simulated.frequencies[k]);
}

void sort_replicates(ExpansionBootstrap& bootstrap) {
    for (ReplicateValues* values : {&bootstrap.tau, &bootstrap.theta0, &bootstrap.theta1, &bootstrap.M,
                                    &bootstrap.mean_pairwise_diff, &bootstrap.polymorphic_sites}) {
        values->sort();
    }
    for (ReplicateValues& values : bootstrap.classes) values.sort();
}

}  // namespace

std::optional<ObservedMismatch> load_observed_distribution(const MismatchDistribution& mismatch) {
    int last = mismatch.last_expected_class > 0 ? mismatch.last_expected_class : mismatch.max_pairwise_diff;
    while (last >= 0 && mismatch.counts[last] == 0) --last;
    if (last < 0) return std::nullopt;
    return as_frequencies(std::span(mismatch.counts).first(last + 1), last + 1);
}

void ReplicateValues::sort() {
    std::ranges::sort(values_);
}

double ReplicateValues::mean() const {
    return std::accumulate(values_.begin(), values_.end(), 0.0) / static_cast<double>(values_.size());
}

std::array<double, 4> ReplicateValues::percentiles() const {
    const std::int64_t count = std::ssize(values_);
    const auto at = [&](std::int64_t index) { return values_[std::max<std::int64_t>(index, 0)]; };
    const auto lower = [&](int per_mille) { return at(count * per_mille / 1000 - 1); };
    const auto upper = [&](int per_mille) { return at((count * per_mille + 999) / 1000 - 2); };
    return {lower(25), lower(50), upper(950), upper(975)};
}

const ReplicateValues& ExpansionBootstrap::class_frequency(std::size_t differences) const {
    static const ReplicateValues unreached = [] {
        ReplicateValues zero;
        zero.add(0.0);
        return zero;
    }();
    return differences < classes.size() ? classes[differences] : unreached;
}

std::optional<ExpansionBootstrap> make_bootstrap(
    Expansion model, const ObservedMismatch& observed, const LeastSquaresFit& fit, int sample_size,
    int num_replicates, const std::function<void(const LeastSquaresFit&)>& on_attempt) {
    // A replicate is refitted over the observed classes, and its raggedness taken over one class more.
    const std::size_t num_fitted = observed.frequencies.size();
    ExpansionBootstrap bootstrap;
    bootstrap.classes.resize(std::min<std::size_t>(num_fitted, num_sites) + 1);
    SampleSimulator simulator(sample_size);
    int ssd_reached = 0;
    int raggedness_reached = 0;
    for (int failures = 0; bootstrap.num_replicates < num_replicates;) {
        if (failures == max_failed_attempts || !simulate_genealogies(simulator, model, fit.parameters)) {
            return std::nullopt;
        }
        const ObservedMismatch simulated =
            simulated_mismatch_distribution(simulator.read_simulated_sample(), num_fitted + 1);
        const auto frequencies = std::span(simulated.frequencies).first(num_fitted);
        const LeastSquaresFit refit = model == Expansion::sudden
                                          ? solve_least_squares_rh_model(frequencies, fit.parameters)
                                          : fit_constant_size(frequencies);
        on_attempt(refit);
        failures = refit.converged ? 0 : failures + 1;
        if (!refit.converged) continue;

        ssd_reached += refit.ssd >= fit.ssd;
        raggedness_reached += simulated.raggedness >= observed.raggedness;
        add_replicate(bootstrap, refit.parameters, simulated, simulator.site_variation().polymorphic_sites);
    }
    bootstrap.ssd_p_value = static_cast<double>(ssd_reached) / num_replicates;
    bootstrap.raggedness_p_value = static_cast<double>(raggedness_reached) / num_replicates;
    sort_replicates(bootstrap);
    return bootstrap;
}

}  // namespace korv
