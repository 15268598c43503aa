#pragma once

#include <span>
#include <vector>

namespace korv {

/// The gene copies of one population. Each is given as its haplotype's row in the distance matrix.
struct GeneCopies {
    /// The two copies of each diploid individual, side by side.
    std::vector<int> paired;
    /// Copies without a partner: haploid data, and the known half of a half-missing genotype.
    std::vector<int> single;

    int size() const { return static_cast<int>(paired.size() + single.size()); }
};

/// The data of an AMOVA: populations, group after group.
struct AmovaLayout {
    std::vector<GeneCopies> populations;
    /// The number of populations in each group.
    std::vector<int> group_sizes;

    /// The populations of each group.
    std::vector<std::span<const GeneCopies>> groups() const {
        std::vector<std::span<const GeneCopies>> result;
        const GeneCopies* first = populations.data();
        for (const int size : group_sizes) {
            result.emplace_back(first, size);
            first += size;
        }
        return result;
    }
};

}  // namespace korv
