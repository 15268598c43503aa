#pragma once

#include <span>
#include <vector>

#include "amova/layout.hpp"
#include "amova/pair_sums.hpp"

namespace korv {

/// What a permutation moves as a whole.
enum class PermutedUnit { gene_copy, individual };

/// Deals the gene copies or the individuals of some populations out among them at random, again and again.
/// Every population keeps its size; when individuals move, its number of single copies too.
///
/// It is the populations' labels that are shuffled, while the copies stay sorted by haplotype. The counts
/// thus come out in order, and the commonest haplotype need not be dealt at all: it fills the places left
/// over.
class Mixer {
public:
    /// The haplotypes must all be below `num_haplotypes`, and there must be at least one gene copy.
    Mixer(std::span<const GeneCopies> populations, int num_haplotypes, PermutedUnit unit);

    /// Makes a new deal, independent of all earlier ones.
    void deal();

    /// The haplotypes of a population in the last deal.
    HaplotypeCounts counts(int population) const {
        const Hand& hand = hands_[population];
        return {&entries_[hand.first + 1], &entries_[hand.last + 1]};
    }

private:
    /// A stretch of `labels_` for units that can take each other's places. Its first `dealt` are drawn.
    struct Deck {
        int first;
        int dealt;
        int size;
    };
    struct Copy {
        int haplotype;
        /// The position of its unit's label.
        int unit;
    };
    /// A population's stretch of `entries_`. It starts with an entry that matches no haplotype.
    struct Hand {
        std::size_t first;
        std::size_t last;
        int size;
        int dealt = 0;
        int last_haplotype = -1;
    };

    /// Which gene copies of the populations make up a deck.
    enum class Copies { paired, single, all };

    void add_deck(std::span<const GeneCopies> populations, Copies taken);
    void fill_with_commonest(Hand& hand);

    int commonest_ = 0;
    std::vector<Deck> decks_;
    std::vector<int> labels_;
    /// The gene copies of all other haplotypes, in ascending order.
    std::vector<Copy> copies_;
    std::vector<Hand> hands_;
    std::vector<HaplotypeCount> entries_;
};

/// Pairs gene copies anew into individuals; every pairing is equally likely.
void pair_at_random(std::span<int> paired);

}  // namespace korv
