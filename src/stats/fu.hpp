#pragma once

#include <optional>

#include "stats/ewens.hpp"

namespace korv {

/// Fu's Fs (Genetics 147:915, 1997) for samples of one size: the log odds of k or more haplotypes, given
/// theta(pi). Keep the object for all replicates of a test; each then costs a few dozen multiplications.
class FuStatistic {
public:
    explicit FuStatistic(double sample_size);

    /// Fs, or the infinity marker for a single haplotype. There is none unless theta is positive and the
    /// sample is `within_ewens_limits`; with `report` a warning then says why.
    std::optional<double> Fu_Fs(double theta, int k, bool report) const;

private:
    double sample_size_;
    std::optional<EwensDistribution> ewens_;
};

}  // namespace korv
