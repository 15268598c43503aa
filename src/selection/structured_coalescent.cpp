#include "selection/structured_coalescent.hpp"

#include <utility>

#include "core/random.hpp"

namespace korv {
namespace {

int remove_at(std::vector<int>& nodes, int position) {
    const int node = nodes[position];
    nodes[position] = nodes.back();
    nodes.pop_back();
    return node;
}

}  // namespace

int StructuredCoalescent::Group::put(int node, int deme) {
    if (deme >= occupied()) {
        lone.push_back(node);
        return occupied() - 1;
    }
    if (deme >= num_shared) {
        if (num_shared == std::ssize(shared)) shared.emplace_back();
        shared[num_shared].assign(1, remove_at(lone, deme - num_shared));
        deme = num_shared++;
        ++in_shared;
    }
    pairs += static_cast<double>(shared[deme].size());
    shared[deme].push_back(node);
    ++in_shared;
    return deme;
}

int StructuredCoalescent::Group::take(int& deme) {
    if (deme >= num_shared) return remove_at(lone, deme - num_shared);
    std::vector<int>& nodes = shared[deme];
    const int node = remove_at(nodes, rand_int(static_cast<int>(nodes.size())));
    pairs -= static_cast<double>(nodes.size());
    --in_shared;
    if (nodes.size() == 1) {
        lone.push_back(nodes[0]);
        --in_shared;
        nodes.swap(shared[--num_shared]);
        deme = occupied() - 1;
    }
    return node;
}

int StructuredCoalescent::Group::deme_of(int rank) const {
    if (rank >= in_shared) return num_shared + rank - in_shared;
    int deme = 0;
    while ((rank -= static_cast<int>(shared[deme].size())) >= 0) ++deme;
    return deme;
}

int StructuredCoalescent::Group::draw_deme_by_pairs() const {
    double rest = ran3() * pairs;
    int deme = 0;
    for (; deme < num_shared - 1; ++deme) {
        const auto size = static_cast<double>(shared[deme].size());
        if ((rest -= 0.5 * size * (size - 1.0)) < 0.0) break;
    }
    return deme;
}

StructuredCoalescent::StructuredCoalescent(const IslandModel& model, const SampleSizes& samples)
    : model_(model),
      crowded_phase_(model),
      rate_to_one_deme_(model.rate_within_group / (model.demes_per_group - 1)) {
    for (int group = 0; group < std::ssize(samples); ++group) {
        int deme = group * model.demes_per_group;
        for (const int size : samples[group]) {
            for (int copy = 0; copy < size; ++copy)
                leaves_.push_back({static_cast<int>(leaves_.size()), group, deme});
            ++deme;
        }
    }
}

void StructuredCoalescent::update_rate(Group& group) const {
    group.joining_rate = rate_to_one_deme_ * static_cast<double>(group.lone.size()) * (group.occupied() - 1);
    group.rate = group.pairs + model_.rate_within_group * group.in_shared + group.joining_rate +
                 model_.rate_between_groups * group.lineages();
}

int StructuredCoalescent::open_group() {
    if (num_groups_ == std::ssize(groups_)) groups_.emplace_back();
    return num_groups_++;
}

void StructuredCoalescent::place_lineages() {
    // The previous genealogy has left its root behind.
    for (Group& group : groups_) group.lone.clear();
    num_groups_ = 0;
    num_lineages_ = static_cast<int>(lineages_.size());
    Lineage previous{-1, -1, -1};
    int deme = 0;
    for (const Lineage& lineage : lineages_) {
        Group& group = groups_[lineage.group == previous.group ? num_groups_ - 1 : open_group()];
        deme = group.put(lineage.node, lineage.deme == previous.deme ? deme : group.occupied());
        update_rate(group);
        previous = lineage;
    }
}

void StructuredCoalescent::build(TTree& tree) {
    tree.start_build();
    lineages_ = leaves_;
    double time = crowded_phase_.run(lineages_, tree);
    place_lineages();
    while (num_lineages_ > 1) {
        double total = 0.0;
        for (int g = 0; g < num_groups_; ++g) total += groups_[g].rate;
        time += exponential_deviate() / total;
        double draw = ran3() * total;
        int source = 0;
        while (source < num_groups_ - 1 && draw >= groups_[source].rate) draw -= groups_[source++].rate;
        run_event(source, draw, tree, time);
    }
}

void StructuredCoalescent::run_event(int source, double draw, TTree& tree, double time) {
    Group& group = groups_[source];
    const double leaving_rate = model_.rate_within_group * group.in_shared;
    if (draw < group.pairs) {
        int deme = group.draw_deme_by_pairs();
        const int left = group.take(deme);
        int& right = deme < group.num_shared
                         ? group.shared[deme][rand_int(static_cast<int>(group.shared[deme].size()))]
                         : group.lone.back();
        right = tree.coalesce(left, right, time);
        --num_lineages_;
    } else if (draw < group.pairs + leaving_rate) {
        int deme = group.deme_of(rand_int(group.in_shared));
        const int node = group.take(deme);
        group.put(node, draw_destination(model_.demes_per_group, deme));
    } else if (draw < group.pairs + leaving_rate + group.joining_rate) {
        const int node = remove_at(group.lone, rand_int(static_cast<int>(group.lone.size())));
        group.put(node, rand_int(group.occupied()));
    } else if (model_.groups > 1) {
        return emigrate(source);
    }
    update_rate(group);
}

void StructuredCoalescent::emigrate(int source) {
    int target = draw_destination(model_.groups, source);
    if (target >= num_groups_) target = open_group();
    Group& from = groups_[source];
    int deme = from.deme_of(rand_int(from.lineages()));
    groups_[target].put(from.take(deme), rand_int(model_.demes_per_group));
    update_rate(groups_[target]);
    update_rate(from);
    if (from.lineages() == 0 && source != --num_groups_) std::swap(from, groups_[num_groups_]);
}

}  // namespace korv
