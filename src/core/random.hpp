#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>

namespace korv {

/// Knuth's subtractive generator: x(n) = x(n-55) - x(n-24) modulo 10^9. The table is renewed in one
/// sweep every 55 draws, so that a draw is a load and a multiplication.
class SubtractiveGenerator {
public:
    static constexpr int largest_seed = 161803398;

    /// Restarts the sequence. Only the magnitude of the seed counts, up to `largest_seed`.
    void start(int seed);

    double draw() {
        if (next_ == table_size) [[unlikely]]
            renew();
        return table_[next_++] * 1e-9;
    }

private:
    static constexpr std::size_t table_size = 55;

    void sweep();
    void renew();

    std::array<std::int32_t, table_size> table_{};
    std::size_t next_ = table_size;
    bool started_ = false;
};

/// The one source of randomness of the process.
inline constinit SubtractiveGenerator global_generator;

/// A uniform deviate in [0, 1).
inline double ran3() {
    return global_generator.draw();
}

/// A uniform deviate in (0, 1), fit for a logarithm or a divisor.
inline double positive_uniform() {
    double u = ran3();
    while (u == 0.0) u = ran3();
    return u;
}

/// A uniform integer in 0..n-1.
inline int rand_int(int n) {
    return static_cast<int>(ran3() * n);
}

/// Two different integers in 0..n-1, in random order.
inline std::pair<int, int> draw_two(int n) {
    const int first = rand_int(n);
    const int second = n == 2 ? 0 : rand_int(n - 1);
    return {first, second + (second >= first)};
}

/// Puts the items of a random-access range into a uniformly random order.
template <typename Range>
void random_permutation(Range&& items) {
    const auto first = std::begin(items);
    for (int m = static_cast<int>(std::size(items)); m > 1; --m) {
        std::iter_swap(first + rand_int(m), first + (m - 1));
    }
}

/// Starts the generator and logs its seed. A negative seed is used as given; any other asks for a seed
/// from the clock, which is also written to randseed.txt.
void initialize_ran3(int seed);

/// Draws each of the n indexes from 0..n-1 with replacement: one bootstrap sample.
void fill_random_indexes(std::span<int> indexes);

/// A gamma deviate of integer order and unit scale; 0 for an order below 1.
double gamdev(int order);

/// A gamma deviate of real order and unit scale; 0 unless the order is positive.
double gamma_deviate(double order);

/// A Poisson deviate; 0 unless the mean is positive. Saturates at the largest int.
int poidev(double mean);

/// The number of successes before the first failure, each trial succeeding with probability p; 0 unless
/// 1e-10 <= p < 1. Saturates at the largest int.
int geometric_deviate(double p);

}  // namespace korv
