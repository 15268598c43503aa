#include "amova/mixer.hpp"

#include <algorithm>
#include <utility>

#include "core/random.hpp"

namespace korv {

Mixer::Mixer(std::span<const GeneCopies> populations, int num_haplotypes, PermutedUnit unit) {
    const std::vector<HaplotypeCount> pooled = count_haplotypes(populations, num_haplotypes);
    commonest_ = std::ranges::max(pooled, {}, &HaplotypeCount::count).haplotype;

    if (unit == PermutedUnit::individual) {
        add_deck(populations, Copies::paired);
        add_deck(populations, Copies::single);
    } else {
        add_deck(populations, Copies::all);
    }
    std::ranges::sort(copies_, {}, [](const Copy& copy) { return std::pair(copy.haplotype, copy.unit); });

    std::size_t room = 0;
    for (const GeneCopies& population : populations) {
        hands_.push_back({room, room, population.size()});
        room += 1 + std::min<std::size_t>(population.size(), pooled.size());
    }
    entries_.assign(room + 1, {-1, 0});
}

void Mixer::add_deck(std::span<const GeneCopies> populations, Copies taken) {
    const int unit_size = taken == Copies::paired ? 2 : 1;
    Deck deck{static_cast<int>(labels_.size()), 0, 0};
    const auto add_units = [&](std::span<const int> haplotypes, int label) {
        for (std::size_t i = 0; i < haplotypes.size(); i += unit_size) {
            const std::size_t before = copies_.size();
            for (const int haplotype : haplotypes.subspan(i, unit_size)) {
                if (haplotype != commonest_) copies_.push_back({haplotype, deck.first + deck.dealt});
            }
            deck.dealt += copies_.size() > before;
            ++deck.size;
            labels_.push_back(label);
        }
    };
    for (int label = 0; label < std::ssize(populations); ++label) {
        if (taken != Copies::single) add_units(populations[label].paired, label);
        if (taken != Copies::paired) add_units(populations[label].single, label);
    }
    decks_.push_back(deck);
}

void Mixer::deal() {
    for (const auto [first, dealt, size] : decks_) {
        int* const labels = labels_.data() + first;
        for (int i = 0; i < dealt; ++i) std::swap(labels[i], labels[i + rand_int(size - i)]);
    }
    for (Hand& hand : hands_) hand = {hand.first, hand.first, hand.size};
    for (const auto [haplotype, unit] : copies_) {
        // Written without a branch: whether the population already holds the haplotype is unpredictable.
        // Reading an entry back would hold up the next copy, so the entries get running totals for now.
        Hand& hand = hands_[labels_[unit]];
        hand.last += std::exchange(hand.last_haplotype, haplotype) != haplotype;
        entries_[hand.last] = {haplotype, ++hand.dealt};
    }
    for (Hand& hand : hands_) {
        for (std::size_t i = hand.last; i > hand.first; --i) entries_[i].count -= entries_[i - 1].count;
        fill_with_commonest(hand);
    }
}

void Mixer::fill_with_commonest(Hand& hand) {
    const int free_places = hand.size - hand.dealt;
    if (free_places == 0) return;
    std::size_t place = ++hand.last;
    for (; entries_[place - 1].haplotype > commonest_; --place) entries_[place] = entries_[place - 1];
    entries_[place] = {commonest_, free_places};
}

void pair_at_random(std::span<int> paired) {
    const int size = static_cast<int>(paired.size());
    for (int partner = 1; partner < size - 1; partner += 2) {
        std::swap(paired[partner], paired[partner + rand_int(size - partner)]);
    }
}

}  // namespace korv
