#pragma once

#include "core/estimate.hpp"

namespace korv {

/// The sums of 1/i and 1/i² over i = 1 .. n - 1.
struct HarmonicSums {
    explicit HarmonicSums(int n);

    double a1 = 0.0;
    double a2 = 0.0;
};

/// The variance of the mean number of pairwise differences (Genetics 105:437, 1983) is b1 theta + b2 theta².
/// Needs n > 1.
struct PairwiseVariance {
    explicit PairwiseVariance(double n);

    double b1;
    double b2;
};

/// The estimate (Theor. Popul. Biol. 7:256, 1975) from `sites` segregating sites in `n` gene copies; 0 below
/// two copies.
Estimate theta_S(int n, int sites);

/// The estimate from pairwise differences (Genetics 105:437, 1983), which is `pi` itself; 0 below two gene
/// copies.
Estimate theta_pi_sd(double n, double pi);

/// The estimate from the unbiased homozygosity (Genetics 92:623, 1979): the root of
/// x (1 + 2 (1 + x) / ((2 + x) (3 + x))) = 1 / homozygosity - 1. The infinity marker without any
/// homozygosity.
Estimate theta_hom(double homozygosity, double homozygosity_sd);

struct ThetaK {
    double value = 0.0;
    double low = 0.0;
    double high = 0.0;
};

/// The estimate (Theor. Popul. Biol. 3:87, 1972) from `k` alleles in `n` gene copies.
///
/// The limits solve P(K <= k) = 1 - alpha/2 and P(K < k) = alpha/2, which is narrower than the exact
/// interval. Beyond `within_ewens_limits` they are 0 and 1e8. When all gene copies differ, the estimate and
/// the upper limit are the infinity marker, and the lower limit solves P(K < n) = 1 - alpha/2.
ThetaK theta_k(int n, int k, double alpha);

}  // namespace korv
