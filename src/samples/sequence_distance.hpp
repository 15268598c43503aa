#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/messages.hpp"
#include "samples/distance_model.hpp"
#include "samples/site_states.hpp"

namespace korv {

/// The distance between two sequences of one sample, from their counts.
///
/// Except for the proportion it is a number of differences, not a rate per site, because the mismatch
/// distribution cuts it into classes. Corrections apply to the sites with two bases; other differences and
/// gaps add their weights.
class SequenceDistance {
public:
    /// `base_counts` are those of the whole sample.
    SequenceDistance(DistanceModel model, SiteWeights weights, const BaseCounts& base_counts);

    /// None when the sequences are too divergent for the correction, or the sample's bases do not allow it.
    std::optional<double> distance(const PairCounts& pair) const;

    /// The standard deviation of a distance that exists, by the delta method, which gives the published
    /// variances.
    double sd(const PairCounts& pair) const;

    /// Why a distance did not exist.
    Message failure() const;

private:
    /// Something for the differences A/G, for C/T and for transversions.
    using ByKind = std::array<double, 3>;

    /// Every correction is a sum of terms `factor * G(1 - slopes . shares)`, G(x) being -ln(x) for equal
    /// rates and a (x^(-1/a) - 1) for rates of gamma shape a.
    struct Term {
        double factor;
        ByKind slopes;

        double argument(const ByKind& shares) const;
    };

    void set_terms();
    Term tajima_nei_term(const PairCounts& pair) const;
    template <class Visit>
    void for_each_term(const PairCounts& pair, Visit visit) const;

    /// The weighted differences per site with two bases; none when there is nothing to correct.
    std::optional<ByKind> shares_to_correct(const PairCounts& pair) const;
    double compared_sites(const PairCounts& pair) const;

    DistanceModel model_;
    SiteWeights weights_;
    std::array<double, 4> frequencies_{};
    bool frequencies_fit_ = true;
    std::vector<Term> terms_;
};

}  // namespace korv
