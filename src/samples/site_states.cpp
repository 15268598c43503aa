#include "samples/site_states.hpp"

#include <algorithm>
#include <bit>
#include <cctype>
#include <utility>

#include "project/alleles.hpp"

namespace korv {
namespace {

SiteState other_state(int number) {
    return static_cast<SiteState>(static_cast<int>(SiteState::other) + number);
}

void define(Alphabet& alphabet, unsigned char character, SiteState state) {
    alphabet[std::toupper(character)] = alphabet[std::tolower(character)] = state;
}

}  // namespace

Alphabet dna_alphabet(char missing_data) {
    Alphabet alphabet;
    alphabet.fill(SiteState::invalid);
    for (char letter = 'A'; letter <= 'Z'; ++letter) define(alphabet, letter, other_state(letter - 'A'));
    for (const char code : ambiguity_codes) define(alphabet, code, SiteState::ambiguous);
    define(alphabet, 'A', SiteState::a);
    define(alphabet, 'G', SiteState::g);
    define(alphabet, 'C', SiteState::c);
    define(alphabet, 'T', SiteState::t);
    define(alphabet, '-', SiteState::gap);
    define(alphabet, missing_data, SiteState::missing);
    return alphabet;
}

Alphabet rflp_alphabet(char missing_data) {
    Alphabet alphabet;
    alphabet.fill(SiteState::invalid);
    define(alphabet, '0', other_state(0));
    define(alphabet, '1', other_state(1));
    define(alphabet, '-', other_state(2));
    define(alphabet, missing_data, SiteState::missing);
    return alphabet;
}

SiteWeights dna_weights(const settings& options) {
    return {std::max(0.0, options.TransitionWeight), std::max(0.0, options.TranversionWeight),
            std::max(0.0, options.DeletionWeight)};
}

PairCounts compare_states(SiteState first, SiteState second) {
    using enum PairCounts::Kind;
    PairCounts counts;
    if (is_letter(first) && is_letter(second)) {
        if (first > second) std::swap(first, second);
        counts.sites[letters] = 1;
        counts.sites[bases] = is_base(second);
        if (first == second) return counts;
        // Rows are the lower base (A, G, C), columns the higher one (G, C, T).
        constexpr PairCounts::Kind base_pairs[3][3] = {{ag, ac, at}, {{}, gc, gt}, {{}, {}, ct}};
        counts.sites[is_base(second) ? base_pairs[static_cast<int>(first)][static_cast<int>(second) - 1]
                                     : other] = 1;
    } else if (is_letter(first) || is_letter(second)) {
        counts.sites[gap] = first == SiteState::gap || second == SiteState::gap;
    }
    return counts;
}

int SiteContent::transitions() const {
    return (has(SiteState::a) && has(SiteState::g)) + (has(SiteState::c) && has(SiteState::t));
}

bool SiteContent::has_transversion() const {
    return (has(SiteState::a) || has(SiteState::g)) && (has(SiteState::c) || has(SiteState::t));
}

bool SiteContent::has_other_difference() const {
    return other_letters() != 0 && has_substitution();
}

bool SiteContent::has_substitution() const {
    return has_letter() && !std::has_single_bit(letters());
}

bool SiteContent::has_indel() const {
    return has_letter() && has(SiteState::gap);
}

int SiteContent::weighted_substitutions(const SiteWeights& weights) const {
    const bool count_transitions = weights.transition > 0.0;
    const bool count_transversions = weights.transversion > 0.0;
    return (count_transitions ? transitions() : 0) + (count_transversions && has_transversion()) +
           ((count_transitions || count_transversions) && has_other_difference());
}

}  // namespace korv
