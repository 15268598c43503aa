#include "samples/sequence_distance.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/conversions.hpp"

namespace korv {
namespace {

using enum PairCounts::Kind;

/// An argument of G that is 0 in exact arithmetic can come out as a rounding error, with a finite logarithm.
constexpr double smallest_argument = 1e-12;

double square(double x) {
    return x * x;
}

}  // namespace

SequenceDistance::SequenceDistance(DistanceModel model, SiteWeights weights, const BaseCounts& base_counts)
    : model_(model), weights_(weights) {
    if (!model.corrected()) return;
    const auto total = std::max<std::int64_t>(std::reduce(base_counts.begin(), base_counts.end()), 1);
    for (std::size_t base = 0; base < base_counts.size(); ++base) {
        frequencies_[base] = static_cast<double>(base_counts[base]) / static_cast<double>(total);
    }
    set_terms();
}

void SequenceDistance::set_terms() {
    const auto [a, g, c, t] = frequencies_;
    const bool all_bases = std::ranges::min(frequencies_) > 0.0;
    switch (model_.metric) {
        case Metric::jukes_cantor: terms_ = {{0.75, {4.0 / 3, 4.0 / 3, 4.0 / 3}}}; break;
        case Metric::kimura: terms_ = {{0.5, {2, 2, 1}}, {0.25, {0, 0, 2}}}; break;
        case Metric::tamura: {
            const double h = 2 * (g + c) * (a + t);
            frequencies_fit_ = h > 0.0;
            if (frequencies_fit_) terms_ = {{h, {1 / h, 1 / h, 1}}, {(1 - h) / 2, {0, 0, 2}}};
            break;
        }
        case Metric::tamura_nei: {
            frequencies_fit_ = all_bases;
            if (!frequencies_fit_) break;
            const double r = a + g;
            const double y = c + t;
            const double k1 = 2 * a * g / r;
            const double k2 = 2 * c * t / y;
            terms_ = {{k1, {1 / k1, 0, 1 / (2 * r)}},
                      {k2, {0, 1 / k2, 1 / (2 * y)}},
                      {2 * r * y - k1 * y - k2 * r, {0, 0, 1 / (2 * r * y)}}};
            break;
        }
        default:  // the one term of Tajima and Nei depends on the pair
            frequencies_fit_ = all_bases;
    }
}

SequenceDistance::Term SequenceDistance::tajima_nei_term(const PairCounts& pair) const {
    const auto [a, g, c, t] = frequencies_;
    const double differences = pair[ag] + pair[ct] + pair.transversions();
    const double spread =
        (square(pair[ag]) / (a * g) + square(pair[ct]) / (c * t) + square(pair[ac]) / (a * c) +
         square(pair[at]) / (a * t) + square(pair[gc]) / (g * c) + square(pair[gt]) / (g * t)) /
        2;
    const double b = (1 - (a * a + g * g + c * c + t * t) + square(differences) / spread) / 2;
    return {b, {1 / b, 1 / b, 1 / b}};
}

template <class Visit>
void SequenceDistance::for_each_term(const PairCounts& pair, Visit visit) const {
    if (model_.metric == Metric::tajima_nei) visit(tajima_nei_term(pair));
    for (const Term& term : terms_) visit(term);
}

double SequenceDistance::Term::argument(const ByKind& shares) const {
    return 1.0 - (slopes[0] * shares[0] + slopes[1] * shares[1] + slopes[2] * shares[2]);
}

std::optional<SequenceDistance::ByKind> SequenceDistance::shares_to_correct(const PairCounts& pair) const {
    if (!model_.corrected() || pair[bases] == 0) return std::nullopt;
    const double per_site = 1.0 / pair[bases];
    const ByKind shares = {weights_.transition * pair[ag] * per_site,
                           weights_.transition * pair[ct] * per_site,
                           weights_.transversion * pair.transversions() * per_site};
    if (shares[0] + shares[1] + shares[2] == 0.0) return std::nullopt;
    return shares;
}

double SequenceDistance::compared_sites(const PairCounts& pair) const {
    return pair[letters] + (weights_.deletion > 0.0 ? pair[gap] : 0);
}

std::optional<double> SequenceDistance::distance(const PairCounts& pair) const {
    const std::optional<ByKind> shares = shares_to_correct(pair);
    if (!shares) {
        const double differences = weights_.transition * (pair[ag] + pair[ct]) +
                                   weights_.transversion * (pair.transversions() + pair[other]) +
                                   weights_.deletion * pair[gap];
        if (model_.metric != Metric::proportion) return differences;
        return differences == 0.0 ? 0.0 : differences / compared_sites(pair);
    }
    if (!frequencies_fit_) return std::nullopt;

    const double shape = model_.gamma;
    double per_site = 0.0;
    bool defined = true;
    for_each_term(pair, [&](const Term& term) {
        const double x = term.argument(*shares);
        defined &= x > smallest_argument;
        per_site += term.factor * (shape > 0.0 ? shape * std::expm1(-std::log(x) / shape) : -std::log(x));
    });
    const double result =
        pair[bases] * per_site + weights_.transversion * pair[other] + weights_.deletion * pair[gap];
    if (!defined || !(std::abs(result) <= largest_input)) return std::nullopt;
    return result;
}

double SequenceDistance::sd(const PairCounts& pair) const {
    const double sites = compared_sites(pair);
    if (sites == 0.0) return 0.0;

    // What one more difference of each kind adds to the distance, before its weight.
    ByKind growth = {1.0, 1.0, 1.0};
    if (const std::optional<ByKind> shares = shares_to_correct(pair)) {
        growth = {};
        for_each_term(pair, [&](const Term& term) {
            const double x = term.argument(*shares);
            const double steepness = model_.gamma > 0.0 ? std::pow(x, -1.0 - 1.0 / model_.gamma) : 1.0 / x;
            for (int kind = 0; kind < 3; ++kind) growth[kind] += term.factor * term.slopes[kind] * steepness;
        });
    }

    double sum = 0.0;
    double sum_of_squares = 0.0;
    const auto add = [&](double derivative, int count) {
        sum += derivative * count;
        sum_of_squares += square(derivative) * count;
    };
    add(weights_.transition * growth[0], pair[ag]);
    add(weights_.transition * growth[1], pair[ct]);
    add(weights_.transversion * growth[2], pair.transversions());
    add(weights_.transversion, pair[other]);
    add(weights_.deletion, pair[gap]);
    const double result = std::sqrt(std::max(0.0, sum_of_squares - square(sum) / sites));
    return model_.metric == Metric::proportion ? result / sites : result;
}

Message SequenceDistance::failure() const {
    switch (model_.metric) {
        case Metric::jukes_cantor: return Message::too_divergent_for_jukes_cantor;
        case Metric::kimura: return Message::too_divergent_for_kimura;
        case Metric::tajima_nei:
            return frequencies_fit_ ? Message::too_divergent_for_tajima_nei
                                    : Message::nucleotide_missing_for_tajima_nei;
        case Metric::tamura: return Message::too_unbalanced_for_tamura;
        default: return Message::too_unbalanced_for_tamura_nei;
    }
}

}  // namespace korv
