#include "compare/differentiation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "equilibrium/table_chain.hpp"
#include "phase/phenotype_db.hpp"

namespace korv {
namespace {

/// The number of a key among those met so far, in order of first appearance.
template <class Map>
int number_of(Map& numbers, typename Map::key_type key) {
    return numbers.try_emplace(std::move(key), static_cast<int>(numbers.size())).first->second;
}

/// One row for each sample, and one column for each class that they list.
ContingencyTable build_table(std::span<const SampleClasses> samples) {
    std::unordered_map<int, int> columns;
    for (const SampleClasses& sample : samples) {
        for (const ClassCount& entry : sample) number_of(columns, entry.id);
    }
    ContingencyTable table(static_cast<int>(samples.size()), static_cast<int>(columns.size()));
    for (int row = 0; row < table.rows; ++row) {
        for (const ClassCount& entry : samples[row]) table(row, columns[entry.id]) += entry.count;
    }
    return table;
}

BatchPlan plan_batches(const ChainOptions& options) {
    constexpr int fewest_steps = 20000;
    const int batch_size = options.steps < fewest_steps ? 2000 : options.steps <= 50000 ? 5000 : 10000;
    return {std::max(options.steps, fewest_steps) / batch_size, batch_size};
}

ExactResult::Test make_diff_test(std::span<const SampleClasses> samples, const ChainOptions& options) {
    ContingencyTable table = build_table(samples);
    if (table.columns < 2) return std::nullopt;
    TableChain chain(std::move(table));
    return run_restarted(chain, plan_batches(options), options.dememorisation_steps, options.precision);
}

/// Unlike that of a pair, this test also stops at a deviation that equals the precision, which may be 0.
ExactResult::Test make_global_diff_test(std::span<const SampleClasses> samples, ChainOptions options) {
    options.precision = std::nextafter(options.precision, std::numeric_limits<double>::infinity());
    return make_diff_test(samples, options);
}

}  // namespace

std::vector<SampleClasses> classify(const Samples& samples) {
    std::map<std::vector<AlleleCode>, int> genotypes;
    std::unordered_map<const HaploDef*, int> haplotypes;
    std::vector<SampleClasses> classes;
    for (const Population& sample : samples) {
        SampleClasses& entries = classes.emplace_back();
        if (samples.profile.unphased_genotypes()) {
            const std::vector<int> loci = all_loci(sample.phen_db);
            for (const TPhenotype& phenotype : sample.phen_db) {
                std::vector<AlleleCode> genotype;
                append_phase_free(genotype, phenotype, loci);
                entries.push_back({number_of(genotypes, std::move(genotype)), phenotype.individuals()});
            }
        } else {
            for (const PHaploDef& entry : sample.haplotype_list) {
                entries.push_back({number_of(haplotypes, entry.haplodef), entry.count});
            }
        }
    }
    return classes;
}

ExactResult test_differentiation(std::span<const SampleClasses> samples, const ChainOptions& options) {
    ExactResult result;
    for (std::size_t i = 0; i < samples.size(); ++i) result.pairs.emplace_back(i);
    if (options.steps <= 0) return result;

    result.global = make_global_diff_test(samples, options);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            result.pairs[i][j] = make_diff_test(std::array{samples[i], samples[j]}, options);
            if (!result.pairs[i][j]) result.not_possible = true;
        }
    }
    return result;
}

}  // namespace korv
