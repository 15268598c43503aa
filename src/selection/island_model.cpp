#include "selection/island_model.hpp"

#include <algorithm>
#include <utility>

#include "core/random.hpp"

namespace korv {
namespace {

constexpr double deme_size = 1000.0;

bool is_valid(double rate) {
    return rate > 0.0 && rate < deme_size;
}

double island_rate(double index, int demes) {
    return (1.0 / index - 1.0) * (demes - 1.0) / (2.0 * demes);
}

int remove_at(std::vector<int>& nodes, int position) {
    const int node = nodes[position];
    nodes[position] = nodes.back();
    nodes.pop_back();
    return node;
}

int draw_other(int count, int excluded) {
    const int drawn = rand_int(count - 1);
    return drawn + (drawn >= excluded);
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

StructuredCoalescent::StructuredCoalescent(const IslandModel& model, SampleSizes samples)
    : model_(model),
      samples_(std::move(samples)),
      rate_to_one_deme_(model.rate_within_group / (model.demes_per_group - 1)),
      groups_(samples_.size()) {}

void StructuredCoalescent::update_rate(Group& group) const {
    group.joining_rate = rate_to_one_deme_ * static_cast<double>(group.lone.size()) * (group.occupied() - 1);
    group.rate = group.pairs + model_.rate_within_group * group.in_shared + group.joining_rate +
                 model_.rate_between_groups * group.lineages();
}

void StructuredCoalescent::place_samples() {
    // The previous genealogy has left its root behind.
    for (Group& group : groups_) group.lone.clear();
    num_groups_ = num_lineages_ = 0;
    for (const std::vector<int>& sizes : samples_) {
        Group& group = groups_[num_groups_];
        for (const int size : sizes) {
            for (int copy = 0, deme = group.occupied(); copy < size; ++copy)
                deme = group.put(num_lineages_++, deme);
        }
        update_rate(group);
        if (group.lineages() > 0) ++num_groups_;
    }
}

void StructuredCoalescent::build(TTree& tree) {
    tree.start_build();
    place_samples();
    for (double time = 0.0; num_lineages_ > 1;) {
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
        group.put(node, draw_other(model_.demes_per_group, deme));
    } else if (draw < group.pairs + leaving_rate + group.joining_rate) {
        const int node = remove_at(group.lone, rand_int(static_cast<int>(group.lone.size())));
        group.put(node, rand_int(group.occupied()));
    } else if (model_.groups > 1) {
        return emigrate(source);
    }
    update_rate(group);
}

void StructuredCoalescent::emigrate(int source) {
    int target = draw_other(model_.groups, source);
    if (target >= num_groups_) {
        target = num_groups_++;
        if (target == std::ssize(groups_)) groups_.emplace_back();
    }
    Group& from = groups_[source];
    int deme = from.deme_of(rand_int(from.lineages()));
    groups_[target].put(from.take(deme), rand_int(model_.demes_per_group));
    update_rate(groups_[target]);
    update_rate(from);
    if (from.lineages() == 0 && source != --num_groups_) std::swap(from, groups_[num_groups_]);
}

}  // namespace korv
