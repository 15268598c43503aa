#include "phase/haplotype_table.hpp"

#include <algorithm>
#include <cstdint>

namespace korv {
namespace {

std::uint64_t hash(Haplotype haplotype) {
    constexpr std::uint64_t golden_ratio = 0x9e3779b97f4a7c15;
    std::uint64_t value = 0;
    for (const AlleleCode allele : haplotype) {
        value = (value + static_cast<std::uint64_t>(allele) + 1) * golden_ratio;
        value ^= value >> 32;
    }
    return value;
}

}  // namespace

int TPopHaploDB::add_haplotype(Haplotype haplotype) {
    int& slot = slots_[slot_of(haplotype)];
    if (slot != empty_slot) return slot;
    slot = size_++;
    alleles_.insert(alleles_.end(), haplotype.begin(), haplotype.end());
    if (2 * static_cast<std::size_t>(size_) > slots_.size()) grow();
    return size_ - 1;
}

std::optional<int> TPopHaploDB::find_haplotype(Haplotype haplotype) const {
    const int index = slots_[slot_of(haplotype)];
    return index == empty_slot ? std::nullopt : std::optional(index);
}

std::size_t TPopHaploDB::slot_of(Haplotype haplotype) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash(haplotype) & mask;
    while (slots_[slot] != empty_slot && !std::ranges::equal((*this)[slots_[slot]], haplotype)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void TPopHaploDB::grow() {
    slots_.assign(4 * slots_.size(), empty_slot);
    for (int index = 0; index < size_; ++index) slots_[slot_of((*this)[index])] = index;
}

}  // namespace korv
