#include "core/random.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>

#include "core/errors.hpp"
#include "core/files.hpp"
#include "core/special_functions.hpp"

namespace korv {
namespace {

constexpr std::int32_t modulus = 1'000'000'000;
constexpr double largest_count = std::numeric_limits<int>::max();

std::int32_t subtract(std::int32_t a, std::int32_t b) {
    const std::int32_t difference = a - b;
    return difference < 0 ? difference + modulus : difference;
}

/// Microseconds, so that projects started within the same second get different seeds.
int make_clock_seed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return 1 + static_cast<int>(std::abs(ticks) % 1'999'999);
}

int saturated(double count) {
    return static_cast<int>(std::min(count, largest_count));
}

/// Rejection from a Cauchy envelope, for orders of 6 and more.
double gamma_by_rejection(double order) {
    const double mode = order - 1.0;
    const double scale = std::sqrt(2.0 * mode + 1.0);
    while (true) {
        const double w1 = 2.0 * ran3() - 1.0;
        const double w2 = 2.0 * ran3() - 1.0;
        if (w1 == 0.0 || w1 * w1 + w2 * w2 > 1.0) continue;
        const double tangent = w2 / w1;
        const double x = scale * tangent + mode;
        if (x <= 0.0) continue;
        if (ran3() <= (1.0 + tangent * tangent) * std::exp(mode * std::log(x / mode) - scale * tangent))
            return x;
    }
}

/// Method GS for gamma deviates (Computing 12:223, 1974), for an order between 0 and 1.
double gamma_of_fraction(double order) {
    const double b = 1.0 + order / std::numbers::e;
    while (true) {
        const double p = b * ran3();
        if (p > 1.0) {
            const double y = -std::log((b - p) / order);
            if (ran3() <= std::pow(y, order - 1.0)) return y;
        } else {
            const double y = std::pow(p, 1.0 / order);
            if (ran3() <= std::exp(-y)) return y;
        }
    }
}

int poisson_by_products(double mean) {
    double product = ran3();
    // exp(-mean) >= 1 - mean: the short branches of a genealogy mostly end here, without an exponential.
    if (product <= 1.0 - mean) return 0;
    const double limit = std::exp(-mean);
    int count = 0;
    for (; product > limit; ++count) product *= ran3();
    return count;
}

int poisson_by_rejection(double mean) {
    const double scale = std::sqrt(2.0 * mean);
    const double log_mean = std::log(mean);
    const double log_peak = mean * log_mean - gammln(mean + 1.0);
    while (true) {
        const double tangent = std::tan(std::numbers::pi * ran3());
        const double count = std::floor(scale * tangent + mean);
        if (count < 0.0) continue;
        const double log_ratio = count * log_mean - factln(saturated(count)) - log_peak;
        if (count <= largest_count && ran3() <= 0.9 * (1.0 + tangent * tangent) * std::exp(log_ratio)) {
            return static_cast<int>(count);
        }
    }
}

}  // namespace

void SubtractiveGenerator::start(int seed) {
    std::int32_t previous = largest_seed - std::abs(seed % (largest_seed + 1));
    std::int32_t value = 1;
    table_.back() = previous;
    for (std::size_t i = 1; i < table_size; ++i) {
        table_[21 * i % table_size - 1] = value;
        previous = std::exchange(value, subtract(previous, value));
    }
    for (int warm_up = 0; warm_up < 4; ++warm_up) sweep();
    next_ = table_size;
    started_ = true;
}

void SubtractiveGenerator::sweep() {
    constexpr std::size_t lag = 24;
    for (std::size_t i = 0; i < lag; ++i) table_[i] = subtract(table_[i], table_[i + table_size - lag]);
    for (std::size_t i = lag; i < table_size; ++i) table_[i] = subtract(table_[i], table_[i - lag]);
}

void SubtractiveGenerator::renew() {
    if (!started_) start(1);
    sweep();
    next_ = 0;
}

void initialize_ran3(int seed) {
    if (seed >= 0) {
        seed = -make_clock_seed();
        const std::string line =
            "Random number generator initialized with lidum=" + std::to_string(seed) + '\n';
        current_message_stream() << line;
        write_file("randseed.txt", line);
    } else if (seed >= -SubtractiveGenerator::largest_seed) {
        current_message_stream() << "Random generator initialized with seed=" << seed << '\n';
    } else {
        global_errors.report(Severity::warning, "initialize_ran3(const int seed) ", Message::seed_too_large);
        seed = -make_clock_seed();
    }
    global_generator.start(seed);
}

void fill_random_indexes(std::span<int> indexes) {
    for (int& index : indexes) index = rand_int(static_cast<int>(indexes.size()));
}

double gamdev(int order) {
    if (order < 1) return 0.0;
    if (order >= 6) return gamma_by_rejection(order);
    double product = 1.0;
    for (int i = 0; i < order; ++i) product *= positive_uniform();
    return -std::log(product);
}

double gamma_deviate(double order) {
    if (!(order > 0.0)) return 0.0;
    // Beyond an int the relative spread is below 3e-5: the deviate is its mean.
    if (order > largest_count) return order;
    const int whole = static_cast<int>(order);
    const double x = gamdev(whole);
    return order > whole ? x + gamma_of_fraction(order - whole) : x;
}

int poidev(double mean) {
    if (!(mean > 0.0)) return 0;
    if (mean >= largest_count) return saturated(mean);
    return mean < 12.0 ? poisson_by_products(mean) : poisson_by_rejection(mean);
}

int geometric_deviate(double p) {
    if (!(p >= 1e-10 && p < 1.0)) return 0;
    return saturated(std::log(positive_uniform()) / std::log(p));
}

}  // namespace korv
