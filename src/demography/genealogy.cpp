#include "demography/genealogy.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "core/random.hpp"

namespace korv {

double exponential_deviate() {
    return -std::log(1.0 - ran3());
}

TTree::TTree(int num_leaves)
    : num_leaves_(num_leaves),
      next_node_(num_leaves),
      nodes_(2 * static_cast<std::size_t>(num_leaves) - 1),
      lineages_(num_leaves) {}

double TTree::length() const {
    // Each coalescence starts two branches and ends one; the root ends none.
    double sum = nodes_[root()].time;
    for (int node = num_leaves_; node <= root(); ++node) sum += nodes_[node].time;
    return sum;
}

int TTree::coalesce(int left, int right, double time) {
    const int node = next_node_++;
    nodes_[node] = {time, left, right, TNode::none, nodes_[left].leaves_below + nodes_[right].leaves_below};
    nodes_[left].ancestor = node;
    nodes_[right].ancestor = node;
    return node;
}

void TTree::start_lineages() {
    start_build();
    std::iota(lineages_.begin(), lineages_.end(), 0);
}

void TTree::coalesce_random_pair(int count, double time) {
    const int left = std::exchange(lineages_[rand_int(count)], lineages_[count - 1]);
    int& right = lineages_[rand_int(count - 1)];
    right = coalesce(left, right, time);
}

void TTree::coalesce_all(int count, double time) {
    for (; count > 1; --count) {
        time += exponential_deviate() / (0.5 * count * (count - 1));
        coalesce_random_pair(count, time);
    }
}

void TTree::build_random_tree() {
    start_lineages();
    coalesce_all(num_leaves_, 0.0);
}

void TTree::build_spatial_expansion_tree(double expansion_time, double scatter_rate) {
    start_lineages();
    // The lineages still in the deme stand first, the scattered ones after them.
    int alive = num_leaves_;
    int in_deme = num_leaves_;
    for (double time = 0.0; in_deme > 1;) {
        const double rate_per_lineage = 0.5 * (in_deme - 1) + scatter_rate;
        time += exponential_deviate() / (in_deme * rate_per_lineage);
        if (time >= expansion_time) break;
        if (ran3() * rate_per_lineage < scatter_rate) {
            std::swap(lineages_[rand_int(in_deme)], lineages_[in_deme - 1]);
        } else {
            coalesce_random_pair(in_deme, time);
            lineages_[in_deme - 1] = lineages_[--alive];
        }
        --in_deme;
    }
    coalesce_all(alive, std::max(expansion_time, 0.0));
}

void TTree::apply_sudden_expansion(double expansion_time, double size_ratio) {
    for (int node = num_leaves_; node <= root(); ++node) {
        double& time = nodes_[node].time;
        if (time > expansion_time) time = (time - expansion_time) * size_ratio + expansion_time;
    }
}

}  // namespace korv
