#pragma once

#include "settings/data_type.hpp"

namespace korv {

/// What a distance between two haplotypes measures. The first seven stand in the order of the codes for DNA.
enum class Metric {
    differences,
    jukes_cantor,
    kimura,
    proportion,
    tajima_nei,
    tamura,
    tamura_nei,
    squared_sizes,
};

struct DistanceModel {
    Metric metric = Metric::differences;
    /// The shape of the gamma distribution of the rates of the sites; equal rates unless positive.
    double gamma = 0.0;

    /// Whether the differences are corrected for repeated substitutions. Only such distances depend on
    /// `gamma`.
    bool corrected() const {
        return metric != Metric::differences && metric != Metric::proportion &&
               metric != Metric::squared_sizes;
    }

    bool operator==(const DistanceModel&) const = default;
};

/// The model that a method code of the settings stands for. An unknown code counts plain differences.
inline DistanceModel distance_model(DataType type, int code, double gamma) {
    if (type == DataType::dna && code > 0 && code <= static_cast<int>(Metric::tamura_nei)) {
        return {static_cast<Metric>(code), gamma};
    }
    if (type == DataType::rflp && code == 1) return {Metric::proportion};
    if (type == DataType::microsat && code == 1) return {Metric::squared_sizes};
    return {};
}

}  // namespace korv
