#include "demography/mutations.hpp"

#include "core/random.hpp"

namespace korv {
namespace {

constexpr int no_mutation = -1;
constexpr double least_gamma_shape = 1e-7;
constexpr double most_mutations = 2e7;

int mutated_state(const MutationProcess& process, int state, int hits) {
    switch (process.model) {
        case MutationModel::stepwise: return ran3() < 0.5 ? state - 1 : state + 1;
        case MutationModel::two_states: return state ^ 1;
        case MutationModel::nucleotides: {
            // The high bit tells purines from pyrimidines: a transition flips the low bit only, a
            // transversion flips the high bit and, half of the time, the low one.
            const double u = ran3();
            return state ^
                   (1 + (u >= process.transition_prob) + (u >= 0.5 * (1.0 + process.transition_prob)));
        }
        case MutationModel::new_allele: break;
    }
    return hits;
}

}  // namespace

bool MutationHistory::sprinkle_mutations(const TTree& tree, const MutationProcess& process) {
    clear(tree);
    if (!(process.rate * tree.length() <= most_mutations)) return false;
    if (process.num_sites < 1) return true;
    order_nodes(tree);

    // One Poisson process runs along all branches laid end to end, so a branch without mutation costs no
    // draw.
    double to_next_mutation = exponential_deviate();
    for (int position = 1; position <= tree.root(); ++position) {
        const int index = walk_[position];
        const TNode& node = tree[index];
        variant_of_[index] = variant_of_[node.ancestor];
        to_next_mutation -= process.rate * (tree[node.ancestor].time - node.time);
        if (to_next_mutation >= 0.0) continue;

        const int first_mutation = static_cast<int>(mutations_.size());
        for (; to_next_mutation < 0.0; to_next_mutation += exponential_deviate()) {
            place_mutation(process, position, node.leaves_below);
        }
        variants_.push_back({variant_of_[index], first_mutation, static_cast<int>(mutations_.size())});
        variant_of_[index] = static_cast<int>(variants_.size()) - 1;
    }
    return true;
}

void MutationHistory::clear(const TTree& tree) {
    num_leaves_ = tree.num_leaves();
    root_states_.clear();
    mutations_.clear();
    variants_.assign(1, {0, 0, 0});
    variant_of_.assign(tree.root() + 1, 0);
    sites_.clear();
    reaches_.clear();
}

void MutationHistory::order_nodes(const TTree& tree) {
    walk_.resize(tree.root() + 1);
    positions_.resize(tree.root() + 1);
    positions_[tree.root()] = 0;
    for (int index = tree.root(); index >= tree.num_leaves(); --index) {
        const TNode& node = tree[index];
        const int left = positions_[index] + 1;
        const int right = positions_[index] + 2 * tree[node.left].leaves_below;
        positions_[node.left] = left;
        positions_[node.right] = right;
        walk_[left] = node.left;
        walk_[right] = node.right;
    }
}

/// Sites are interchangeable, so all that matters of an untouched one is that it opens the next column.
int MutationHistory::choose_column(const MutationProcess& process) {
    const int num_columns = static_cast<int>(sites_.size());
    const int placed = static_cast<int>(mutations_.size());
    if (process.gamma_shape >= least_gamma_shape) {
        // Normalised gamma rates are a Dirichlet vector, and draws from it follow Polya's urn: the rates of
        // the sites themselves need never be drawn.
        if (ran3() * (placed + process.gamma_shape * process.num_sites) < placed) {
            return mutations_[rand_int(placed)].column;
        }
    } else if (process.gamma_shape > -least_gamma_shape && placed < process.num_sites) {
        return num_columns;
    }
    const int site = rand_int(process.num_sites);
    return site < num_columns ? site : num_columns;
}

void MutationHistory::place_mutation(const MutationProcess& process, int position, int leaves_below) {
    const int column = choose_column(process);
    if (column == static_cast<int>(sites_.size())) {
        sites_.push_back({0, no_mutation});
        root_states_.push_back(process.model == MutationModel::nucleotides ? rand_int(4) : 0);
    }
    Site& site = sites_[column];
    int above = site.latest_mutation;
    while (above != no_mutation && reaches_[above].end_position <= position)
        above = reaches_[above].overwrites;
    const int state = above == no_mutation ? root_states_[column] : mutations_[above].to;

    ++site.hits;
    site.latest_mutation = static_cast<int>(mutations_.size());
    mutations_.push_back({column, state, mutated_state(process, state, site.hits), leaves_below});
    reaches_.push_back({position + 2 * leaves_below - 1, above});
}

}  // namespace korv
