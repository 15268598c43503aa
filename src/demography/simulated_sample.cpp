#include "demography/simulated_sample.hpp"

#include <algorithm>
#include <bit>
#include <functional>
#include <numeric>
#include <string_view>

#include "core/random.hpp"

namespace korv {
namespace {

constexpr int no_haplotype = -1;

std::size_t hash_of(std::span<const int> states) {
    return std::hash<std::string_view>{}({reinterpret_cast<const char*>(states.data()), states.size_bytes()});
}

}  // namespace

void SimulatedHaplotypes::count_haplotypes(const MutationHistory& history) {
    spell_variants(history);
    counts_.clear();
    variants_.clear();
    haplotype_of_.assign(history.variants().size(), no_haplotype);
    slots_.assign(std::bit_ceil(2 * history.variants().size()), no_haplotype);
    for (int leaf = 0; leaf < history.num_leaves(); ++leaf) {
        const int variant = history.variant_of(leaf);
        if (haplotype_of_[variant] == no_haplotype) haplotype_of_[variant] = find_or_add(variant);
        ++counts_[haplotype_of_[variant]];
    }
}

void SimulatedHaplotypes::spell_variants(const MutationHistory& history) {
    const auto variants = history.variants();
    num_columns_ = history.root_states().size();
    states_.resize(std::max(states_.size(), variants.size() * num_columns_));
    std::ranges::copy(history.root_states(), states_.begin());
    for (std::size_t index = 1; index < variants.size(); ++index) {
        const auto& variant = variants[index];
        int* const row = states_.data() + index * num_columns_;
        std::ranges::copy(variant_states(variant.parent), row);
        for (int m = variant.first_mutation; m < variant.end_mutation; ++m) {
            const auto& mutation = history.mutations()[m];
            row[mutation.column] = mutation.to;
        }
    }
}

/// Different variants spell the same haplotype after parallel or reverse mutations.
int SimulatedHaplotypes::find_or_add(int variant) {
    const auto sequence = variant_states(variant);
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash_of(sequence) & mask;
    for (; slots_[slot] != no_haplotype; slot = (slot + 1) & mask) {
        if (std::ranges::equal(sequence, states(slots_[slot]))) return slots_[slot];
    }
    slots_[slot] = size();
    counts_.push_back(0);
    variants_.push_back(variant);
    return slots_[slot];
}

int SimulatedHaplotypes::differences(int first, int second) const {
    const auto a = states(first);
    const auto b = states(second);
    return std::inner_product(a.begin(), a.end(), b.begin(), 0, std::plus{}, std::not_equal_to{});
}

std::array<std::int64_t, 4> SimulatedHaplotypes::draw_base_counts(int num_sites) const {
    std::array<std::int64_t, 4> bases{};
    int sample_size = 0;
    for (int haplotype = 0; haplotype < size(); ++haplotype) {
        for (const int state : states(haplotype)) bases[state] += counts_[haplotype];
        sample_size += counts_[haplotype];
    }
    for (int site = num_columns(); site < num_sites; ++site) bases[rand_int(4)] += sample_size;
    return bases;
}

bool SampleSimulator::simulate_sample(const MutationProcess& process) {
    tree_.build_random_tree();
    return history_.sprinkle_mutations(tree_, process);
}

bool SampleSimulator::simulate_sample_growth(const MutationProcess& process, double expansion_time,
                                             double size_ratio) {
    tree_.build_random_tree();
    tree_.apply_sudden_expansion(expansion_time, size_ratio);
    return history_.sprinkle_mutations(tree_, process);
}

bool SampleSimulator::simulate_sample_spatial(const MutationProcess& process, double expansion_time,
                                              double scatter_rate) {
    tree_.build_spatial_expansion_tree(expansion_time, scatter_rate);
    return history_.sprinkle_mutations(tree_, process);
}

SiteVariation SampleSimulator::site_variation() {
    const auto mutations = history_.mutations();
    if (mutations.empty()) return {};
    int lowest = 0;
    int highest = 0;
    for (const auto& mutation : mutations) {
        lowest = std::min(lowest, mutation.to);
        highest = std::max({highest, mutation.from, mutation.to});
    }
    const std::size_t width = highest - lowest + 1;
    const auto root_states = history_.root_states();
    allele_copies_.assign(root_states.size() * width, 0);
    const auto copies = [&](std::size_t column, int state) -> int& {
        return allele_copies_[column * width + (state - lowest)];
    };

    // All gene copies start with the root's allele, and each mutation moves those below it to another.
    const int n = history_.num_leaves();
    for (std::size_t column = 0; column < root_states.size(); ++column)
        copies(column, root_states[column]) = n;
    for (const auto& mutation : mutations) {
        copies(mutation.column, mutation.from) -= mutation.leaves_below;
        copies(mutation.column, mutation.to) += mutation.leaves_below;
    }

    int monomorphic = 0;
    std::int64_t differing_pairs = 0;  // ordered
    for (const int count : allele_copies_) {
        monomorphic += count == n;
        differing_pairs += static_cast<std::int64_t>(count) * (n - count);
    }
    return {static_cast<int>(root_states.size()) - monomorphic,
            static_cast<double>(differing_pairs) / (static_cast<double>(n) * (n - 1))};
}

const SimulatedHaplotypes& SampleSimulator::read_simulated_sample() {
    haplotypes_.count_haplotypes(history_);
    return haplotypes_;
}

}  // namespace korv
