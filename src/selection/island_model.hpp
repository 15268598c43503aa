#pragma once

#include <optional>

namespace korv {

/// Groups of equal demes; the finite island model is the case of one group. The rates are per lineage and
/// unit of coalescent time.
struct IslandModel {
    int groups;
    int demes_per_group;
    double rate_within_group;
    double rate_between_groups;
};

/// The models with these expected indices (Genetics 127:627, 1991); none when a migration rate per
/// generation would lie outside ]0, 1[.
std::optional<IslandModel> finite_island_model(double fst, int demes);
std::optional<IslandModel> hierarchical_island_model(double fst, double fct, int demes_per_group, int groups);

}  // namespace korv
