#pragma once

#include <cstddef>
#include <vector>

namespace korv {

/// The sizes that the refusals of the tests on Ewens' distribution name.
constexpr int max_ewens_gene_copies = 5000;
constexpr int max_ewens_alleles = 1000;

/// Whether those tests and the limits of theta(k) are computed: up to ten short of the nominal sizes.
constexpr bool within_ewens_limits(double gene_copies, int alleles) {
    return gene_copies < max_ewens_gene_copies - 9 && alleles < max_ewens_alleles - 9;
}

/// The mean number of alleles among `n` gene copies; 1 unless theta is positive.
double expected_no_alleles(double theta, int n);

/// The distribution of the number of alleles K in a neutral sample of n gene copies (Theor. Popul. Biol.
/// 3:87, 1972).
///
/// P(K = k) is proportional to theta^k s(n, k), s being the unsigned Stirling numbers of the first kind.
/// Those overflow at once, but the ratios of neighbours are moderate, and both tails can be summed outwards
/// from k with them, so that neither is lost by subtraction from 1.
///
/// Construction takes n²/2 steps and a probability at most n: keep the object for samples of one size.
/// All members need 1 <= k <= n and a positive theta.
class EwensDistribution {
public:
    explicit EwensDistribution(int n);

    double prob_k_alleles(int k, double theta) const;
    double prob_fewer_than_k_alleles(int k, double theta) const;
    double prob_k_or_more_alleles(int k, double theta) const;

    /// ln(P(K >= k) / P(K < k)); infinite for k = 1.
    double log_odds_of_k_or_more(int k, double theta) const;

private:
    /// The logarithms of P(K < k) and P(K >= k), both divided by P(K = k).
    double log_lower_tail(int k, double theta) const;
    double log_upper_tail(int k, double theta) const;

    int n_;
    std::vector<double> ratios_;  // s(n, k) / s(n, k - 1) at index k
};

/// Draws the sizes of the allele classes of neutral samples with n gene copies and exactly k alleles, whose
/// distribution does not depend on theta. Needs 1 <= k <= n.
class EwensSampler {
public:
    EwensSampler(int n, int k);

    /// Replaces `sizes` by k class sizes in decreasing order.
    void simulate_ewens_sample(std::vector<int>& sizes) const;

private:
    /// Index into `growth_` for `classes` classes left to fill and `spare` gene copies beyond one for each.
    std::size_t cell(int classes, int spare) const;

    int n_;
    int k_;
    std::vector<double> growth_;  // the chance that the class being filled takes one more gene copy
};

}  // namespace korv
