#pragma once

#include <array>
#include <cstdint>

#include "settings/settings.hpp"

namespace korv {

/// What a character of a sequence means. The values from `other` on are further known states that are no
/// bases: the remaining letters of DNA data, and the three states of a restriction site.
enum class SiteState : std::uint8_t { a, g, c, t, gap, ambiguous, missing, invalid, other };

constexpr bool is_base(SiteState state) {
    return state <= SiteState::t;
}

/// A base or another known state, as opposed to a gap and to all that is unknown.
constexpr bool is_letter(SiteState state) {
    return is_base(state) || state >= SiteState::other;
}

/// The state of every character.
using Alphabet = std::array<SiteState, 256>;

/// Letters in either case and the gap; the missing-data symbol prevails over any other meaning.
Alphabet dna_alphabet(char missing_data);
Alphabet rflp_alphabet(char missing_data);

/// The weights of the three kinds of difference; none is negative.
struct SiteWeights {
    double transition = 1.0;
    double transversion = 1.0;
    double deletion = 1.0;
};

/// The weights of the settings; a negative one counts as 0.
SiteWeights dna_weights(const settings& options);

/// Gene copies for each base, in the order of `SiteState`.
using BaseCounts = std::array<std::int64_t, 4>;

/// The sites of a pair of sequences, counted by what they show. A site with an unknown character counts
/// nowhere.
struct PairCounts {
    /// First the six differences between two bases; `other` is any further difference between two letters,
    /// and `gap` a letter against a gap. `bases` and `letters` are all sites with two of these, equal or not.
    enum Kind { ag, ct, ac, at, gc, gt, other, gap, bases, letters, num_kinds };

    std::array<int, num_kinds> sites{};

    int operator[](Kind kind) const { return sites[kind]; }
    int transversions() const { return sites[ac] + sites[at] + sites[gc] + sites[gt]; }

    PairCounts& operator+=(const PairCounts& more) {
        for (int kind = 0; kind < num_kinds; ++kind) sites[kind] += more.sites[kind];
        return *this;
    }
    friend PairCounts operator+(PairCounts first, const PairCounts& second) { return first += second; }
    friend PairCounts operator-(PairCounts first, const PairCounts& second) {
        for (int kind = 0; kind < num_kinds; ++kind) first.sites[kind] -= second.sites[kind];
        return first;
    }
};

/// The counts of a single site.
PairCounts compare_states(SiteState first, SiteState second);

/// The states that one site shows in a sample. Nothing here depends on the order of the sequences.
class SiteContent {
public:
    void add(SiteState state) { states_ |= bit(state); }

    bool has_letter() const { return letters() != 0; }
    /// How many of the pairs A/G and C/T occur.
    int transitions() const;
    bool has_transversion() const;
    /// Two different letters, of which at least one is no base.
    bool has_other_difference() const;
    bool has_substitution() const;
    bool has_indel() const;

    /// The substitutions that the site needs at least, of the kinds that have a positive weight.
    int weighted_substitutions(const SiteWeights& weights) const;

private:
    static constexpr std::uint64_t bit(SiteState state) {
        return std::uint64_t{1} << static_cast<int>(state);
    }
    bool has(SiteState state) const { return (states_ & bit(state)) != 0; }
    std::uint64_t other_letters() const { return states_ & ~(bit(SiteState::other) - 1); }
    std::uint64_t letters() const { return (states_ & (bit(SiteState::gap) - 1)) | other_letters(); }

    std::uint64_t states_ = 0;
};

}  // namespace korv
