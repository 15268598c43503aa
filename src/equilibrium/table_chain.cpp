#include "equilibrium/table_chain.hpp"

#include <numeric>
#include <utility>

#include "core/random.hpp"
#include "equilibrium/chain_batches.hpp"

namespace korv {

TableChain::TableChain(ContingencyTable observed)
    : observed_(std::move(observed)),
      table_(observed_),
      log_(std::accumulate(observed_.cells.begin(), observed_.cells.end(), std::int64_t{0})) {}

void TableChain::restart() {
    table_ = observed_;
    log_ratio_ = 0.0;
}

bool TableChain::step() {
    swap_in_table();
    return log_ratio_ <= log_ratio_tolerance;
}

std::int64_t TableChain::run(std::int64_t steps) {
    std::int64_t hits = 0;
    for (; steps > 0; --steps) hits += step();
    return hits;
}

// Takes a count from two opposite corners of a random rectangle and gives it to the other two.
void TableChain::swap_in_table() {
    // The order of the columns already gives the move its direction, so two rows need no draw.
    const auto [row1, row2] = table_.rows == 2 ? std::pair(0, 1) : draw_two(table_.rows);
    const auto [column1, column2] = draw_two(table_.columns);
    int& from1 = table_(row1, column1);
    int& from2 = table_(row2, column2);
    const double gain = static_cast<double>(from1) * from2;
    if (gain == 0.0) return;

    int& to1 = table_(row1, column2);
    int& to2 = table_(row2, column1);
    const double loss = (to1 + 1.0) * (to2 + 1.0);
    if (gain < loss && ran3() * loss > gain) return;

    log_ratio_ += (log_(from1--) + log_(from2--)) - (log_(++to1) + log_(++to2));
}

}  // namespace korv
