#include "selection/island_model.hpp"

namespace korv {
namespace {

constexpr double deme_size = 1000.0;

bool is_valid(double rate) {
    return rate > 0.0 && rate < deme_size;
}

double island_rate(double index, int demes) {
    return (1.0 / index - 1.0) * (demes - 1.0) / (2.0 * demes);
}

}  // namespace

std::optional<IslandModel> finite_island_model(double fst, int demes) {
    const double rate = island_rate(fst, demes);
    if (!is_valid(rate)) return std::nullopt;
    return IslandModel{1, demes, rate, 0.0};
}

std::optional<IslandModel> hierarchical_island_model(double fst, double fct, int demes_per_group,
                                                     int groups) {
    const double fsc = 1.0 - (1.0 - fst) / (1.0 - fct);
    const double within = island_rate(fsc, demes_per_group);
    const double between =
        (1.0 - fct) * fsc * (groups - 1.0) * within / (groups * fct * (demes_per_group - 1.0));
    if (!is_valid(within) || !is_valid(between)) return std::nullopt;
    return IslandModel{groups, demes_per_group, within, between};
}

}  // namespace korv
