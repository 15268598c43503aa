#include "amova/amova.hpp"

#include <algorithm>

namespace korv {

using enum Level;

std::optional<Amova> Amova::analyse(const AmovaDesign& design, const AmovaLayout& layout,
                                    DistanceView distances) {
    const auto is_empty = [](const GeneCopies& population) { return population.size() == 0; };
    if (std::ranges::any_of(layout.populations, is_empty)) return std::nullopt;
    if (std::ranges::count(layout.group_sizes, 0) > 0) return std::nullopt;

    Amova amova(design, layout, distances);
    amova.sum_populations();
    amova.sum_groups();
    if (!amova.well_defined()) return std::nullopt;
    amova.results_ = solve_components(design.levels, amova.hierarchy_);
    return amova;
}

Amova::Amova(const AmovaDesign& design, const AmovaLayout& layout, DistanceView distances)
    : design_(&design), layout_(&layout), distances_(distances) {}

void Amova::sum_populations() {
    const bool has_individuals = design_->has(among_individuals);
    Partition& populations = hierarchy_.partitions[among_populations];
    Partition& individuals = hierarchy_.partitions[among_individuals];
    Partition& copies = hierarchy_.partitions[within];
    populations_.reserve(layout_->populations.size());
    for (const GeneCopies& population : layout_->populations) {
        PopulationSums& sums = populations_.emplace_back();
        sums.counts = count_haplotypes({&population, 1}, distances_.size());
        sums.size = population.size();
        sums.ssd = distances_.ComputeWithinSSD(sums.counts) / sums.size;
        if (has_individuals) sums.individuals_ssd = 0.5 * distances_.within_individuals(population.paired);

        populations.blocks += 1.0;
        populations.ssd += sums.ssd;
        individuals.ssd += sums.individuals_ssd;
        copies.blocks += sums.size;
    }
    individuals.blocks = 0.5 * copies.blocks;
    populations.population_weight = copies.blocks;
}

void Amova::sum_groups() {
    const auto pooled_ssd = [this](std::span<const PopulationSums> members, double size) {
        std::vector<HaplotypeCount> pool(distances_.size());
        for (const PopulationSums& member : members) {
            for (const auto [haplotype, count] : member.counts) {
                pool[haplotype] = {haplotype, pool[haplotype].count + count};
            }
        }
        std::erase_if(pool, [](const HaplotypeCount& entry) { return entry.count == 0; });
        return distances_.ComputeWithinSSD(pool) / size;
    };
    const double all_copies = hierarchy_.partitions[within].blocks;
    Partition& whole = hierarchy_.whole;
    Partition& groups = hierarchy_.partitions[among_groups];
    groups.group_weight = all_copies;
    whole.blocks = 1.0;
    whole.ssd = pooled_ssd(populations_, all_copies);

    std::span<const PopulationSums> rest = populations_;
    for (const int num_members : layout_->group_sizes) {
        const std::span members = rest.first(num_members);
        rest = rest.subspan(num_members);
        double size = 0.0;
        double squared_sizes = 0.0;
        for (const PopulationSums& member : members) {
            size += member.size;
            squared_sizes += member.size * member.size;
        }
        groups.blocks += 1.0;
        if (design_->has(among_groups)) groups.ssd += pooled_ssd(members, size);
        groups.population_weight += squared_sizes / size;
        whole.group_weight += size * size / all_copies;
        whole.population_weight += squared_sizes / all_copies;
    }
}

bool Amova::well_defined() const {
    double blocks_above = 1.0;
    for (const Level level : design_->levels) {
        if (hierarchy_.partitions[level].blocks <= blocks_above) return false;
        blocks_above = hierarchy_.partitions[level].blocks;
    }
    return true;
}

std::vector<double> Amova::population_FST() const {
    const double total = results_.variance.total();
    if (total == 0.0) return std::vector(populations_.size(), 0.0);

    const double copies = hierarchy_.partitions[within].blocks;
    const auto df_among = static_cast<double>(results_.df[among_populations]);
    const auto df_within = static_cast<double>(results_.df[within]);
    const double mean_square = results_.ssd[among_populations] / df_among;
    const double mean_size = (copies - hierarchy_.whole.population_weight) / df_among;
    std::vector<double> indices;
    for (const PopulationSums& population : populations_) {
        const double own_mean_square = population.ssd * copies / (df_within * population.size);
        indices.push_back((mean_square - own_mean_square) / mean_size / total);
    }
    return indices;
}

std::optional<double> Amova::PopulationSums::FIS(double ssd_within_individuals) const {
    const double individuals = 0.5 * size;
    const double inside = ssd_within_individuals / individuals;
    const double among =
        individuals > 1.0 ? 0.5 * ((ssd - ssd_within_individuals) / (individuals - 1.0) - inside) : 0.0;
    if (among + inside == 0.0) return std::nullopt;
    return among / (among + inside);
}

std::vector<std::optional<double>> Amova::population_FIS() const {
    std::vector<std::optional<double>> indices;
    for (const PopulationSums& population : populations_) {
        indices.push_back(population.FIS(population.individuals_ssd));
    }
    return indices;
}

}  // namespace korv
