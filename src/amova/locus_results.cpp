#include "amova/locus_results.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/progress.hpp"
#include "core/random.hpp"

namespace korv {
namespace {

void add_to(PerLevel<double>& sums, const PerLevel<double>& values) {
    std::ranges::transform(sums, values, sums.begin(), std::plus{});
}

}  // namespace

PerLevel<double> AMOVA_table::test_locus(const Amova& amova, const BatchPlan& plan, TestOptions options) {
    options.keep_values = true;
    PerLevel<double> p_values{};
    for (const FixationIndex index : design->tests) {
        const Level level = design->tested_level(index);
        const ComponentTest test = amova.test(level, plan, options);
        p_values[level] = test.tally.p_value();
        std::vector<double>& sums = permuted_sums[level];
        sums.resize(test.values.size());
        std::ranges::transform(sums, test.values, sums.begin(), std::plus{});
    }
    return p_values;
}

std::int64_t AMOVA_table::permutations() const {
    return design->levels.empty() ? 0 : std::ssize(permuted_sums[design->levels.front()]);
}

amova_results AMOVA_table::sum_over_loci() const {
    amova_results sums;
    for (const LocusAmova& locus : locus_results) {
        add_to(sums.ssd, locus.results.ssd);
        add_to(sums.variance, locus.results.variance);
    }
    return sums;
}

TestCounts AMOVA_table::test_over_loci(Level level) const {
    const auto num_loci = static_cast<double>(locus_results.size());
    const double observed = sum_over_loci().variance[level] / num_loci;
    TestCounts counts;
    for (const double sum : permuted_sums[level]) {
        // A tie that rounding has moved into the tail counts as beyond. The P-value is the same either way.
        ++counts.permutations;
        if (lies_beyond(sum / num_loci, observed, tail_of(level))) {
            ++counts.beyond;
        } else if (std::abs(sum / num_loci - observed) < tie_tolerance) {
            ++counts.equal;
        }
    }
    return counts;
}

std::vector<std::vector<double>> AMOVA_table::bootstrap_over_loci(int replicates) const {
    std::vector<PerLevel<double>> components;
    components.reserve(locus_results.size());
    for (const LocusAmova& locus : locus_results) components.push_back(locus.results.variance);

    std::vector<int> drawn(components.size());
    std::vector<std::vector<double>> values(design->bootstrap_order.size());
    for (int replicate = 0; replicate < replicates; ++replicate) {
        progress.advance(static_cast<double>(components.size()) / replicates);
        fill_random_indexes(drawn);
        PerLevel<double> sums{};
        for (const int locus : drawn) add_to(sums, components[locus]);
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i].push_back(fixation_index(design->bootstrap_order[i], sums));
        }
    }
    for (std::vector<double>& of_index : values) std::ranges::sort(of_index);
    return values;
}

}  // namespace korv
