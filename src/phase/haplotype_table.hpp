#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "project/alleles.hpp"

namespace korv {

/// One allele for each locus under study.
using Haplotype = std::span<const AlleleCode>;

/// Distinct haplotypes of one length, numbered in the order in which they were added.
class TPopHaploDB {
public:
    explicit TPopHaploDB(std::size_t num_loci = 0) : num_loci_(num_loci) {}

    int size() const { return size_; }

    /// Valid until the next haplotype is added.
    Haplotype operator[](int index) const { return {alleles_.data() + index * num_loci_, num_loci_}; }

    /// The number of the haplotype, which is appended when it is new.
    int add_haplotype(Haplotype haplotype);

    std::optional<int> find_haplotype(Haplotype haplotype) const;

private:
    static constexpr int empty_slot = -1;

    /// The slot that holds the haplotype, or the empty one where it belongs.
    std::size_t slot_of(Haplotype haplotype) const;
    void grow();

    std::size_t num_loci_;
    int size_ = 0;
    std::vector<AlleleCode> alleles_;
    // Open addressing over a power of two, at most half full.
    std::vector<int> slots_ = std::vector<int>(64, empty_slot);
};

}  // namespace korv
