#pragma once

#include <span>
#include <vector>

#include "demography/genealogy.hpp"

namespace korv {

enum class MutationModel {
    stepwise,     ///< one step up or down from 0: microsatellites
    two_states,   ///< 0 and 1: restriction sites
    nucleotides,  ///< 0, 1, 2, 3 for A, G, C, T, from a random root
    new_allele,   ///< the k-th mutation of a site gives state k
};

/// A `gamma_shape` for sites of equal rates that are hit at random from the first mutation on.
constexpr double equal_site_rates = -1.0;

struct MutationProcess {
    MutationModel model;
    double rate;  ///< expected mutations per unit of branch length, over all sites: half of theta
    int num_sites;
    /// Positive: the rates of the sites are gamma deviates of this shape, drawn anew for every genealogy.
    /// 0: every mutation takes an untouched site while there is one. Negative: see `equal_site_rates`.
    double gamma_shape = 0.0;
    double transition_prob = 0.33;  ///< for nucleotides
};

/// The mutations of one genealogy. Only sites that were hit are held; they are called columns and are
/// numbered in the order of their first hits. The storage is reused from one genealogy to the next.
class MutationHistory {
public:
    struct Mutation {
        int column;
        int from;
        int to;
        int leaves_below;
    };

    /// The sequence at the lower end of a mutated branch: that of the variant `parent`, changed by the
    /// mutations from `first_mutation` up to `end_mutation`. Variant 0 is the root's sequence; a parent
    /// stands before its descendants.
    struct Variant {
        int parent;
        int first_mutation;
        int end_mutation;
    };

    /// Replaces the history by new mutations on `tree`. Fails, and leaves no mutation, when the rate is not a
    /// number or asks for more mutations than can be held.
    bool sprinkle_mutations(const TTree& tree, const MutationProcess& process);

    int num_leaves() const { return num_leaves_; }
    /// The root's state in each column.
    std::span<const int> root_states() const { return root_states_; }
    std::span<const Mutation> mutations() const { return mutations_; }
    std::span<const Variant> variants() const { return variants_; }
    int variant_of(int node) const { return variant_of_[node]; }

private:
    /// What is needed to find a site's state further down the tree.
    struct Reach {
        int end_position;  ///< the walk has left the mutated subtree at this position
        int overwrites;    ///< the mutation of the same site nearest above, or none
    };
    struct Site {
        int hits;
        int latest_mutation;
    };

    void clear(const TTree& tree);
    void order_nodes(const TTree& tree);
    int choose_column(const MutationProcess& process);
    void place_mutation(const MutationProcess& process, int position, int leaves_below);

    int num_leaves_ = 0;
    std::vector<int> root_states_;
    std::vector<Mutation> mutations_;
    std::vector<Variant> variants_;
    std::vector<int> variant_of_;

    std::vector<Site> sites_;     // by column
    std::vector<Reach> reaches_;  // by mutation
    std::vector<int> walk_;       // the nodes in pre-order
    std::vector<int> positions_;  // of each node in the walk
};

}  // namespace korv
