#include "phase/qph_counter.hpp"

#include <bit>
#include <utility>

#include "core/cpu_dispatch.hpp"

namespace korv {
namespace {

std::uint64_t bit_of(int gamete) {
    return std::uint64_t{1} << (gamete % 64);
}

template <class Bits>
[[gnu::always_inline]] inline int count_bits(const Bits& bits) {
    int count = 0;
    for (std::size_t word = 0; word < sizeof bits / 8; ++word) count += std::popcount(bits[word]);
    return count;
}

template <class Bits>
[[gnu::always_inline]] inline bool any_bit(const Bits& bits) {
    std::uint64_t any = 0;
    for (std::size_t word = 0; word < sizeof bits / 8; ++word) any |= bits[word];
    return any != 0;
}

}  // namespace

GameteCounter::GameteCounter(const TGenotSample& sample)
    : num_sites_(sample.sites.size()),
      num_blocks_(static_cast<int>(sample.individuals.size() + individuals_per_block - 1) /
                  individuals_per_block),
      first_set_{full_set() + num_blocks_},
      differing_(sample.individuals.size() * num_sites_) {
    for (const QphSite& site : sample.sites) {
        first_set_.push_back(first_set_.back() + static_cast<int>(1 + site.values.size()) * num_blocks_);
    }
    blocks_.resize(first_set_.back());
    for (int gamete = 0; gamete < 2 * std::ssize(sample.individuals); ++gamete) {
        toggle(full_set(), gamete);
        for (int site = 0; site < std::ssize(sample.sites); ++site) enter(sample, gamete, site);
    }
    for (int gamete = 0; gamete < gametes_per_block; ++gamete) {
        own_gametes_[gamete / 2].bits[gamete / 64] |= bit_of(gamete);
    }
}

bool GameteCounter::holds(int set, int gamete) const {
    return (blocks_[set + gamete / gametes_per_block].bits[gamete % gametes_per_block / 64] &
            bit_of(gamete)) != 0;
}

void GameteCounter::toggle(int set, int gamete) {
    blocks_[set + gamete / gametes_per_block].bits[gamete % gametes_per_block / 64] ^= bit_of(gamete);
}

void GameteCounter::enter(const TGenotSample& sample, int gamete, int site) {
    const int value = sample.sites[site].value_of(sample.individuals[gamete / 2].gametes[gamete % 2][site]);
    int& own_set = differing_[gamete / 2 * num_sites_ + site][gamete % 2];
    if (value == QphSite::unknown) {
        has_missing_ = true;
        own_set = empty_set;
        toggle(first_set_[site], gamete);
        return;
    }
    own_set = first_set_[site] + (1 + value) * num_blocks_;
    for (int set = first_set_[site] + num_blocks_; set < first_set_[site + 1]; set += num_blocks_) {
        if (set != own_set) toggle(set, gamete);
    }
}

void GameteCounter::exchange(int individual, int site) {
    auto& [first, second] = differing_[individual * num_sites_ + site];
    if (first == second) return;
    std::swap(first, second);
    for (int set = first_set_[site]; set < first_set_[site + 1]; set += num_blocks_) {
        if (holds(set, 2 * individual) == holds(set, 2 * individual + 1)) continue;
        toggle(set, 2 * individual);
        toggle(set, 2 * individual + 1);
    }
}

[[gnu::always_inline]] inline GameteCounter::Matches GameteCounter::find_matches(int block, int individual,
                                                                                 std::span<const int> window,
                                                                                 int focal_site) const {
    const SetPair* const differing = &differing_[individual * num_sites_];
    const Block* const sets = &blocks_[block];
    // For each of the individual's gametes, those that differ from it at least once, and at least twice.
    Bits once[2]{};
    Bits twice[2]{};
    for (const int site : window) {
        const int unless_focal = -(site != focal_site);  // a branch here is mispredicted all the time
        for (int own = 0; own < 2; ++own) {
            const Bits differs = sets[differing[site][own] & unless_focal].bits;
            twice[own] |= once[own] & differs;
            once[own] |= differs;
        }
    }
    const int place = individual / individuals_per_block == block ? individual % individuals_per_block
                                                                  : individuals_per_block;
    const Bits others = sets[full_set()].bits & ~own_gametes_[place].bits;
    Matches matches;
    for (int candidate = 0; candidate < 4; ++candidate) {
        const Bits eligible = others & ~sets[differing[focal_site][candidate / 2]].bits;
        matches[candidate].bits = eligible & ~once[candidate % 2];
        matches[4 + candidate].bits = eligible & once[candidate % 2] & ~twice[candidate % 2];
    }
    return matches;
}

KORV_WIDE_VECTORS
WindowCounts GameteCounter::count_complete(int individual, std::span<const int> window,
                                           int focal_site) const {
    WindowCounts counts{};
    for (int block = 0; block < num_blocks_; ++block) {
        const Matches matches = find_matches(block, individual, window, focal_site);
        for (int candidate = 0; candidate < 4; ++candidate) {
            counts.exact[candidate] += count_bits(matches[candidate].bits);
            counts.near[candidate] += count_bits(matches[4 + candidate].bits);
        }
    }
    return counts;
}

KORV_WIDE_VECTORS
WindowCounts GameteCounter::countWindowHaplotypesMissing(int individual, std::span<const int> window,
                                                         int focal_site) const {
    const SetPair* const differing = &differing_[individual * num_sites_];
    // The pairs of a matching gamete and a site of the window at which both sides are known.
    std::array<std::int64_t, 8> compared{};
    for (int block = 0; block < num_blocks_; ++block) {
        const Matches matches = find_matches(block, individual, window, focal_site);
        for (int own = 0; own < 2; ++own) {
            Bits matching{};
            for (int kind = own; kind < 8; kind += 2) matching |= matches[kind].bits;
            const auto add = [&](const Bits& gametes, std::int64_t sites) __attribute__((always_inline)) {
                for (int kind = own; kind < 8; kind += 2) {
                    compared[kind] += sites * count_bits(matches[kind].bits & gametes);
                }
            };
            // Each gamete's unknown sites are counted in binary: two digits, and a rare carry beyond them.
            Bits ones{};
            Bits twos{};
            int known = 0;
            for (const int site : window) {
                if (differing[site][own] == empty_set) continue;
                ++known;
                const Bits unknown = blocks_[first_set_[site] + block].bits & matching;
                const Bits fours = unknown & ones & twos;
                twos ^= unknown & ones;
                ones ^= unknown;
                if (any_bit(fours)) add(fours, -4);
            }
            add(matching, known);
            add(ones, -1);
            if (any_bit(twos)) add(twos, -2);
        }
    }
    WindowCounts counts;
    const auto length = static_cast<double>(window.size());
    for (int candidate = 0; candidate < 4; ++candidate) {
        counts.exact[candidate] = static_cast<double>(compared[candidate]) / length;
        counts.near[candidate] = static_cast<double>(compared[4 + candidate]) / length;
    }
    return counts;
}

}  // namespace korv
