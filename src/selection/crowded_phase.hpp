#pragma once

#include <vector>

#include "core/random.hpp"
#include "demography/genealogy.hpp"
#include "selection/island_model.hpp"

namespace korv {

/// Where a migrant goes: a uniform integer in 0..n-1 other than `origin`.
inline int draw_destination(int n, int origin) {
    const int drawn = rand_int(n - 1);
    return drawn + (drawn >= origin);
}

struct Lineage {
    int node;
    int group;
    int deme;  ///< numbered through all groups
};

/// The recent part of a structured genealogy, while so many lineages share a group that few of their moves
/// could be omitted. Every move is drawn, but cheaply: the chain is uniformised (Skand. Aktuarietidskr.
/// 36:87, 1953), so that a long run of steps has one rate and its duration is one gamma deviate.
class CrowdedPhase {
public:
    explicit CrowdedPhase(const IslandModel& model);

    /// Follows the lineages back from the present until they have thinned out, and returns that time. They
    /// come and go in the order of their demes.
    double run(std::vector<Lineage>& lineages, TTree& tree);

private:
    bool is_crowded() const;
    void enter_deme(int lineage);
    void leave_deme(int lineage);
    void count_in_group(int group, int change);
    void emigrate(int lineage);
    void coalesce(int lineage, int mate, TTree& tree);
    /// Steps of one rate: up to a coalescence, a deme fuller than `most_mates_` allows, or the next recount.
    void run_steps(TTree& tree);

    IslandModel model_;
    std::vector<Lineage> lineages_;
    std::vector<int> slots_;                 // by lineage: its place among the members of its deme
    std::vector<std::vector<int>> members_;  // by deme; no demes when the model has too many for a table
    std::vector<int> group_sizes_;
    double group_mates_ = 0.0;  // ordered pairs of lineages within groups
    int most_mates_ = 0;        // no lineage shares its deme with more
    int steps_to_recount_ = 0;
    double time_ = 0.0;
};

}  // namespace korv
