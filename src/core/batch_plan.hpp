#pragma once

#include <cstdint>
#include <span>

namespace korv {

/// Values closer than this count as equal in a test by permutation or simulation.
constexpr double tie_tolerance = 1e-10;

/// Permutations and the steps of a Markov chain run in equal batches, whose spread gives the P-value a
/// standard deviation.
struct BatchPlan {
    std::int64_t batches = 0;
    std::int64_t batch_size = 0;

    std::int64_t count() const { return batches * batch_size; }
};

/// As many batches as the whole part of the square root of `asked`, of a size that makes them exceed it: 1000
/// becomes 31 batches of 33. None when `asked` is not positive.
BatchPlan square_root_batches(int asked);

/// The standard deviation of the mean of the batches' shares of hits; 0 for fewer than two batches.
double deviation_of_batches(std::span<const std::int64_t> hits, std::int64_t batch_size);

}  // namespace korv
