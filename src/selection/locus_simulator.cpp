#include "selection/locus_simulator.hpp"

#include <numeric>

#include "core/random.hpp"

namespace korv {
namespace {

int gene_copies_of(const SampleSizes& samples) {
    int total = 0;
    for (const std::vector<int>& sizes : samples) total = std::accumulate(sizes.begin(), sizes.end(), total);
    return total;
}

}  // namespace

LocusSimulator::LocusSimulator(const IslandModel& model, const SampleSizes& samples,
                               MutationModel mutation_model, double min_derived_frequency)
    : coalescent_(model, samples),
      tree_(gene_copies_of(samples)),
      mutation_model_(mutation_model),
      min_derived_frequency_(min_derived_frequency) {}

std::optional<int> LocusSimulator::simulateSample(double theta) {
    coalescent_.build(tree_);
    if (mutation_model_ == MutationModel::two_states || mutation_model_ == MutationModel::nucleotides) {
        set_snp_states();
        return 1;
    }
    if (!history_.sprinkle_mutations(tree_, {mutation_model_, 0.5 * theta, 1, equal_site_rates}))
        return std::nullopt;
    states_.resize(tree_.num_leaves());
    for (int leaf = 0; leaf < tree_.num_leaves(); ++leaf) {
        const int variant = history_.variant_of(leaf);
        states_[leaf] =
            variant == 0 ? 0 : history_.mutations()[history_.variants()[variant].end_mutation - 1].to;
    }
    return static_cast<int>(history_.mutations().size());
}

/// Draws by length among the branches whose share of the leaves reaches the threshold.
std::optional<int> LocusSimulator::pick_snp_branch(double threshold) const {
    const auto weight = [&](int index) {
        const TNode& node = tree_[index];
        const double frequency = node.leaves_below > 1 ? 1.0 * node.leaves_below / tree_.num_leaves() : 0.0;
        return frequency >= threshold ? tree_[node.ancestor].time - node.time : 0.0;
    };
    double total = 0.0;
    for (int node = 0; node < tree_.root(); ++node) total += weight(node);
    const double draw = ran3() * total;
    double sum = 0.0;
    for (int node = 0; node < tree_.root(); ++node) {
        if ((sum += weight(node)) > draw) return node;
    }
    return std::nullopt;
}

void LocusSimulator::set_snp_states() {
    // An ancestral state of its own marks the loci for which the threshold had to be dropped.
    std::optional<int> mutated = pick_snp_branch(min_derived_frequency_);
    states_.assign(tree_.root() + 1, mutated ? 0 : 2);
    if (!mutated) mutated = pick_snp_branch(0.0);
    for (int node = tree_.root() - 1; node >= 0; --node)
        states_[node] = node == mutated ? 1 : states_[tree_[node].ancestor];
    states_.resize(tree_.num_leaves());
}

}  // namespace korv
