#pragma once

#include <optional>
#include <span>
#include <vector>

#include "phase/em.hpp"

namespace korv {

struct ZipperEstimate {
    /// The estimate of the last window, its loci in their natural order.
    EmEstimate estimate;
    /// The order in which the loci were added.
    std::vector<int> order;
};

/// Estimates haplotype frequencies by adding `window_size` loci at a time, each time extending only the
/// haplotypes that the EM has left a positive frequency. It tries `random_orders` orders of the loci and
/// keeps the likeliest result; with 0 it takes the loci as they are. Nothing is returned when every order
/// meets too many genotypes.
///
/// F is estimated in the first polymorphic window only: the first positive estimate becomes the fixed F of
/// `options`.
std::optional<ZipperEstimate> estimate_by_zipper(const TPhenDB& phenotypes, std::span<const int> loci,
                                                 int window_size, int random_orders, EmOptions& options);

}  // namespace korv
