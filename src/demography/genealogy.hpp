#pragma once

#include <vector>

namespace korv {

struct TNode {
    static constexpr int none = -1;

    double time = 0.0;  ///< age; 0 for a leaf
    int left = none;
    int right = none;
    int ancestor = none;
    int leaves_below = 1;  ///< a leaf counts itself
};

/// A coalescent genealogy of n gene copies. Nodes 0 to n-1 are the leaves; the coalescences follow in the
/// order of their ages, so a node always stands before its ancestor and the root is last. The unit of time is
/// the one in which two lineages of one deme coalesce at rate 1. A tree is meant to be rebuilt many times: no
/// build allocates.
class TTree {
public:
    /// At least one leaf.
    explicit TTree(int num_leaves);

    int num_leaves() const { return num_leaves_; }
    int root() const { return 2 * num_leaves_ - 2; }
    const TNode& operator[](int node) const { return nodes_[node]; }
    /// The sum of all branch lengths.
    double length() const;

    /// The standard coalescent of a population of constant size.
    void build_random_tree();

    /// A sample from one deme of an infinite island model that arose `expansion_time` ago (Mol. Ecol. 13:853,
    /// 2004). Since then each lineage has left the deme at `scatter_rate`, and met no other before the
    /// expansion.
    void build_spatial_expansion_tree(double expansion_time, double scatter_rate);

    /// Makes the population `size_ratio` times its present size at all ages above `expansion_time`.
    void apply_sudden_expansion(double expansion_time, double size_ratio);

    /// For builders of other models: `start_build`, then n-1 calls of `coalesce` in the order of their ages.
    void start_build() { next_node_ = num_leaves_; }
    /// Joins two lineages and returns their ancestor.
    int coalesce(int left, int right, double time);

private:
    void start_lineages();
    /// Joins a random pair among the first `count` lineages, which leaves `count` - 1.
    void coalesce_random_pair(int count, double time);
    void coalesce_all(int count, double time);

    int num_leaves_;
    int next_node_;
    std::vector<TNode> nodes_;
    std::vector<int> lineages_;
};

/// An exponential waiting time with mean 1.
double exponential_deviate();

}  // namespace korv
