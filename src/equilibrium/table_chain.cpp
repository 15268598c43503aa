#include "equilibrium/table_chain.hpp"

#include <numeric>
#include <utility>

#include "core/random.hpp"
#include "equilibrium/chain_batches.hpp"

namespace korv {

TableChain::TableChain(ContingencyTable observed)
    : observed_(std::move(observed)),
      table_(observed_),
      log_(std::accumulate(observed_.cells.begin(), observed_.cells.end(), std::int64_t{1})) {}

void TableChain::restart() {
    table_ = observed_;
    log_ratio_ = 0.0;
}

// Takes a count from two opposite corners of a random rectangle and gives it to the other two. Whether the
// move is accepted cannot be predicted, so the step has no branch: a refused move adds 0 to the cells.
[[gnu::always_inline]] inline void TableChain::swap_in_table() {
    // The order of the columns already gives the move its direction, so two rows need no draw.
    const auto [row1, row2] = table_.rows == 2 ? std::pair(0, 1) : draw_two(table_.rows);
    const auto [column1, column2] = draw_two(table_.columns);
    int& from1 = table_(row1, column1);
    int& from2 = table_(row2, column2);
    int& to1 = table_(row1, column2);
    int& to2 = table_(row2, column1);
    const std::int64_t out1 = from1;
    const std::int64_t out2 = from2;
    const std::int64_t in1 = to1 + std::int64_t{1};
    const std::int64_t in2 = to2 + std::int64_t{1};
    const int moves = ran3() * static_cast<double>(in1 * in2) < static_cast<double>(out1 * out2);

    from1 -= moves;
    from2 -= moves;
    to1 += moves;
    to2 += moves;
    log_ratio_ += moves * ((log_(out1) + log_(out2)) - (log_(in1) + log_(in2)));
}

std::int64_t TableChain::run(std::int64_t steps) {
    std::int64_t hits = 0;
    for (; steps > 0; --steps) {
        swap_in_table();
        hits += log_ratio_ <= log_ratio_tolerance;
    }
    return hits;
}

}  // namespace korv
