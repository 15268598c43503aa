#include "equilibrium/genotype_chain.hpp"

#include <algorithm>
#include <array>
#include <numbers>
#include <numeric>
#include <utility>

#include "core/random.hpp"
#include "equilibrium/chain_batches.hpp"

namespace korv {

GenotypeChain::GenotypeChain(GenotypeTable observed)
    : observed_(std::move(observed)),
      table_(observed_),
      log_(std::accumulate(observed_.cells.begin(), observed_.cells.end(), std::int64_t{2})) {}

void GenotypeChain::restart() {
    table_ = observed_;
    log_ratio_ = 0.0;
}

// Two individuals, of genotypes {i1, i2} and {j1, j2}, exchange their second alleles. Whether they do is a
// toss-up that no processor predicts, so the step has no branch: a refused move adds 0 to the cells.
[[gnu::always_inline]] inline void GenotypeChain::swap_in_table2() {
    const auto [i1, j1] = draw_two(table_.types);
    const auto [i2, j2] = draw_two(table_.types);
    int& from1 = table_(i1, i2);
    int& from2 = table_(j1, j2);
    int& to1 = table_(i1, j2);
    int& to2 = table_(j1, i2);
    // The counts as each of the four changes meets them: both individuals can leave, or enter, the same cell.
    const int out1 = from1;
    const int out2 = std::max(from2 - (&from1 == &from2), 0);
    const int in1 = to1 + 1;
    const int in2 = to2 + 1 + (&to1 == &to2);

    // Each heterozygote doubles the probability of a table.
    const int new_heterozygotes = (i1 == i2) + (j1 == j2) - (i1 == j2) - (i2 == j1);
    static constexpr std::array doubling{0.25, 0.5, 1.0, 2.0, 4.0};
    const double gain = doubling[new_heterozygotes + 2] * out1 * out2;
    const int moves = ran3() * in1 * in2 < gain;

    from1 -= moves;
    from2 -= moves;
    to1 += moves;
    to2 += moves;
    log_ratio_ +=
        moves * ((log_(out1) + log_(out2)) - (log_(in1) + log_(in2)) + new_heterozygotes * std::numbers::ln2);
}

std::int64_t GenotypeChain::run(std::int64_t steps) {
    std::int64_t hits = 0;
    for (; steps > 0; --steps) {
        swap_in_table2();
        hits += log_ratio_ <= log_ratio_tolerance;
    }
    return hits;
}

}  // namespace korv
