#pragma once

#include <vector>

#include "selection/crowded_phase.hpp"

namespace korv {

/// The gene copies of each sample, by group.
using SampleSizes = std::vector<std::vector<int>>;

/// The coalescent with migration. After the crowded phase it uses that demes are interchangeable, and so are
/// groups: only the occupied ones are held, and the move of a lone lineage to an empty deme of its group,
/// which changes nothing, is never drawn.
class StructuredCoalescent {
public:
    /// Every sample gets a deme of its own, so the model must have room for them.
    StructuredCoalescent(const IslandModel& model, const SampleSizes& samples);

    /// Rebuilds the tree, whose leaves are the gene copies in the order of the samples.
    void build(TTree& tree);

private:
    /// The occupied demes are numbered: first those with several lineages, then those with one.
    struct Group {
        std::vector<std::vector<int>> shared;  // the first `num_shared`; the rest keep their storage
        int num_shared = 0;
        std::vector<int> lone;
        int in_shared = 0;
        double pairs = 0.0;
        double joining_rate = 0.0;
        double rate = 0.0;

        int occupied() const { return num_shared + static_cast<int>(lone.size()); }
        int lineages() const { return in_shared + static_cast<int>(lone.size()); }
        /// Any number from `occupied()` on stands for an empty deme. Returns the deme's new number.
        int put(int node, int deme);
        /// Removes a random lineage from the deme, whose number is updated if it stays occupied.
        int take(int& deme);
        /// The deme of the lineage with this rank.
        int deme_of(int rank) const;
        int draw_deme_by_pairs() const;
    };

    /// Takes an empty group into use and returns its number.
    int open_group();
    void place_lineages();
    void update_rate(Group& group) const;
    void run_event(int source, double draw, TTree& tree, double time);
    void emigrate(int source);

    IslandModel model_;
    std::vector<Lineage> leaves_;
    std::vector<Lineage> lineages_;  // those that the crowded phase has left
    CrowdedPhase crowded_phase_;
    double rate_to_one_deme_;
    std::vector<Group> groups_;  // the first `num_groups_` are occupied
    int num_groups_ = 0;
    int num_lineages_ = 0;
};

}  // namespace korv
