#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korv {

/// The natural logarithms of positive counts, for the inner loop of a Markov chain.
class LogTable {
public:
    /// Tabulates the counts up to `largest`, as far as a small table goes. Any other count is computed.
    explicit LogTable(std::int64_t largest) : logs_(std::min(largest, max_tabulated) + 1) {
        for (std::size_t count = 1; count < logs_.size(); ++count) logs_[count] = compute(count);
    }

    double operator()(std::size_t count) const {
        return count < logs_.size() ? logs_[count] : compute(count);
    }

private:
    static constexpr std::int64_t max_tabulated = 1 << 14;

    static double compute(std::size_t count) { return std::log(static_cast<double>(count)); }

    std::vector<double> logs_;
};

}  // namespace korv
