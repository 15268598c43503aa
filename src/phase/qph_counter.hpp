#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "phase/qph_sample.hpp"

namespace korv {

/// How many gametes of the other individuals match each of four candidate haplotypes within a window.
///
/// Candidate 2 f + g has the allele of the individual's gamete f at the focal site and those of its gamete g
/// elsewhere: 0 and 3 are its present gametes, 1 and 2 what an exchange at the focal site would make them.
/// Unknown alleles match anything, but a gamete counts only for the share of the window that could be
/// compared.
struct WindowCounts {
    std::array<double, 4> exact;
    /// Gametes that differ at one site other than the focal one.
    std::array<double, 4> near;
};

/// The present gametes of a sample, kept as bit sets so that a window is compared with hundreds at a time.
class GameteCounter {
public:
    explicit GameteCounter(const TGenotSample& sample);

    /// Moves the individual's two alleles at a site to the opposite gametes.
    void exchange(int individual, int site);

    /// `window` lists sites, among them `focal_site`, at which the individual is heterozygous.
    WindowCounts countWindowHaplotypes(int individual, std::span<const int> window, int focal_site) const {
        return has_missing_ ? countWindowHaplotypesMissing(individual, window, focal_site)
                            : count_complete(individual, window, focal_site);
    }

private:
    static constexpr int words_per_block = 4;
    static constexpr int gametes_per_block = 64 * words_per_block;
    static constexpr int individuals_per_block = gametes_per_block / 2;
    using Bits = std::uint64_t __attribute__((vector_size(8 * words_per_block)));
    struct alignas(8 * words_per_block) Block {
        Bits bits{};
    };
    /// The gametes of one block that match the four candidates exactly, then those that nearly do.
    using Matches = std::array<Block, 8>;
    using SetPair = std::array<int, 2>;

    /// It stands for an unknown allele, from which no gamete differs.
    static constexpr int empty_set = 0;
    int full_set() const { return num_blocks_; }

    bool holds(int set, int gamete) const;
    void toggle(int set, int gamete);
    void enter(const TGenotSample& sample, int gamete, int site);

    Matches find_matches(int block, int individual, std::span<const int> window, int focal_site) const;
    WindowCounts count_complete(int individual, std::span<const int> window, int focal_site) const;
    WindowCounts countWindowHaplotypesMissing(int individual, std::span<const int> window,
                                              int focal_site) const;

    std::size_t num_sites_;
    int num_blocks_;
    bool has_missing_ = false;
    /// Sets of gametes, `num_blocks_` blocks each and named by their first block. After the empty and the
    /// full set, each site has the gametes unknown there, then for each value those known to differ from it.
    std::vector<Block> blocks_;
    /// For each site its first set, and the end of the last.
    std::vector<int> first_set_;
    /// For each individual and site, the sets of the gametes that differ from its two alleles.
    std::vector<SetPair> differing_;
    /// For each place in a block, the two gametes of the individual there; then none.
    std::array<Block, individuals_per_block + 1> own_gametes_;
};

}  // namespace korv
