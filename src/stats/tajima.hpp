#pragma once

#include <optional>

namespace korv {

/// Tajima's D (Genetics 123:585, 1989) for samples of `n` gene copies. The constants are worked out once, for
/// use in simulations.
class TajimaStatistic {
public:
    explicit TajimaStatistic(int n);

    /// D from the mean number of pairwise differences and the number of segregating sites. It does not exist
    /// without a site, nor below four gene copies, where its variance is 0; such a D is reported as 0.
    std::optional<double> tajima_D(double pi, double sites) const;

    /// P(D <= d) under Tajima's beta approximation, if its parameters are positive.
    std::optional<double> beta_p_value(double d) const;

private:
    int n_;
    double a1_ = 0.0;
    double e1_ = 0.0;
    double e2_ = 0.0;
};

}  // namespace korv
