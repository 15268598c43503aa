// The permutation tests of an AMOVA. Each kind of permutation changes the sums of one partition only.

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "amova/amova.hpp"
#include "amova/mixer.hpp"
#include "core/progress.hpp"
#include "core/random.hpp"

namespace korv {

using enum Level;

ComponentTest Amova::test(Level level, const BatchPlan& plan, const TestOptions& options) const {
    if (level == among_groups) return test_by_regrouping(plan, options);
    if (level == among_individuals) return test_by_pairing_within(plan, options);
    if (level == within && design_->has(among_individuals)) return test_by_pairing_all(plan, options);
    return test_by_mixing(level, plan, options);
}

ComponentTest Amova::run_permutation_test(Level level, const BatchPlan& plan, const TestOptions& options,
                                          const std::function<void(Hierarchy&)>& permute) const {
    // With very large distances, rounding alone would move an exact tie by more than the usual tolerance.
    constexpr double relative_rounding = 1e-13;
    const double tolerance = std::max(tie_tolerance, relative_rounding * std::abs(results_.variance.total()));
    ComponentTest test{
        PermutationTally(results_.variance[level], tail_of(level), plan, tolerance), {}, {}, {}};
    if (options.keep_values) test.values.reserve(plan.count());
    Hierarchy permuted = hierarchy_;
    for (std::int64_t k = 0; k < plan.count(); ++k) {
        permute(permuted);
        const double value = solve_components(design_->levels, permuted).variance[level];
        test.tally.add(value);
        if (options.keep_values) test.values.push_back(value);
        if (k % permutations_per_work_unit == 0 && options.on_progress) options.on_progress();
    }
    return test;
}

ComponentTest Amova::test_by_mixing(Level level, const BatchPlan& plan, const TestOptions& options) const {
    // The component among populations is tested within the groups, the lowest one across them.
    const auto scopes = level == within ? std::vector{std::span(layout_->populations)} : layout_->groups();
    std::vector<Mixer> mixers;
    for (const auto scope : scopes) mixers.emplace_back(scope, distances_.size(), design_->unit);

    return run_permutation_test(level, plan, options, [&](Hierarchy& permuted) {
        double ssd = 0.0;
        for (std::size_t s = 0; s < scopes.size(); ++s) {
            mixers[s].deal();
            for (int p = 0; p < std::ssize(scopes[s]); ++p) {
                ssd += distances_.ComputeWithinSSD(mixers[s].counts(p)) / scopes[s][p].size();
            }
        }
        permuted.partitions[among_populations].ssd = ssd;
    });
}

ComponentTest Amova::test_by_pairing_all(const BatchPlan& plan, const TestOptions& options) const {
    std::vector<int> paired;
    for (const GeneCopies& population : layout_->populations) {
        paired.insert(paired.end(), population.paired.begin(), population.paired.end());
    }
    return run_permutation_test(within, plan, options, [&](Hierarchy& permuted) {
        pair_at_random(paired);
        permuted.partitions[among_individuals].ssd = 0.5 * distances_.within_individuals(paired);
    });
}

ComponentTest Amova::test_by_pairing_within(const BatchPlan& plan, const TestOptions& options) const {
    std::vector<GeneCopies> copies = layout_->populations;
    const std::vector<std::optional<double>> observed_FIS = population_FIS();
    std::vector<double> reached(options.test_population_FIS ? copies.size() : 0);

    ComponentTest test = run_permutation_test(among_individuals, plan, options, [&](Hierarchy& permuted) {
        double ssd = 0.0;
        for (std::size_t p = 0; p < copies.size(); ++p) {
            pair_at_random(copies[p].paired);
            const double own_ssd = 0.5 * distances_.within_individuals(copies[p].paired);
            ssd += own_ssd;
            if (!options.test_population_FIS) continue;
            // Without variation every pairing is the observed one.
            reached[p] += !observed_FIS[p] || populations_[p].FIS(own_ssd) > *observed_FIS[p] - tie_tolerance;
        }
        permuted.partitions[among_individuals].ssd = ssd;
    });
    for (double& count : reached) count /= static_cast<double>(plan.count());
    test.population_FIS_p_values = std::move(reached);
    return test;
}

ComponentTest Amova::test_by_regrouping(const BatchPlan& plan, const TestOptions& options) const {
    const int num_populations = static_cast<int>(populations_.size());
    std::vector<std::vector<HaplotypeCount>> counts;
    for (const PopulationSums& population : populations_) counts.push_back(population.counts);
    const std::vector<double> pair_sums = distances_.fill_population_SSD_matrix(counts);
    const double all_copies = hierarchy_.partitions[within].blocks;
    std::vector<int> order(num_populations);
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> groupings;

    ComponentTest test = run_permutation_test(among_groups, plan, options, [&](Hierarchy& permuted) {
        random_permutation(order);
        if (options.keep_groupings) groupings.insert(groupings.end(), order.begin(), order.end());

        // The groups change in size, and with them the coefficients of the components.
        Partition& groups = permuted.partitions[among_groups];
        groups.ssd = groups.population_weight = permuted.whole.group_weight = 0.0;
        const int* members = order.data();
        for (const int num_members : layout_->group_sizes) {
            double size = 0.0;
            double squared_sizes = 0.0;
            double pair_sum = 0.0;
            for (int i = 0; i < num_members; ++i) {
                const double member_size = populations_[members[i]].size;
                size += member_size;
                squared_sizes += member_size * member_size;
                const double* row = &pair_sums[members[i] * populations_.size()];
                for (int j = 0; j <= i; ++j) pair_sum += row[members[j]];
            }
            members += num_members;
            groups.ssd += pair_sum / size;
            groups.population_weight += squared_sizes / size;
            permuted.whole.group_weight += size * size / all_copies;
        }
    });
    test.groupings = std::move(groupings);
    return test;
}

}  // namespace korv
