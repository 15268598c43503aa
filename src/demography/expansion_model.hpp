#pragma once

#include <span>
#include <vector>

namespace korv {

/// A deme that grew from `theta0` to `theta1` (2Nu), `tau` (2Tu) ago, and has since exchanged `M` (2Nm)
/// migrants with infinitely many others (Mol. Ecol. 13:853, 2004). With `M` = 0 this is the sudden expansion
/// (Mol. Biol. Evol. 9:552, 1992).
struct ExpansionParameters {
    double theta0 = 0.0;
    double theta1 = 0.0;
    double tau = 0.0;
    double M = 0.0;
};

/// The probabilities of 0, 1, 2... events, for any mean that is not negative.
void fill_poisson_terms(double mean, std::span<double> terms);

/// The expected mismatch distribution over a fixed number of classes, for searches that ask for it many
/// times.
class ExpansionModel {
public:
    explicit ExpansionModel(std::size_t num_classes) : poisson_(num_classes), frequencies_(num_classes) {}

    /// The frequencies of 0, 1, 2... differences, valid until the next call. `theta1` must be positive.
    std::span<double> expected_frequencies(const ExpansionParameters& parameters);

private:
    double poisson_mean_ = -1.0;
    std::vector<double> poisson_;
    std::vector<double> frequencies_;
};

}  // namespace korv
