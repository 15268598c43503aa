#include "selection/crowded_phase.hpp"

#include <algorithm>
#include <optional>
#include <span>

#include "core/random.hpp"

namespace korv {
namespace {

constexpr double most_tabled_demes = 1e5;
/// Below this many group mates for each lineage and deme, omitting the idle moves is faster.
constexpr double least_crowding = 0.08;

}  // namespace

CrowdedPhase::CrowdedPhase(const IslandModel& model) : model_(model) {
    if (1.0 * model.groups * model.demes_per_group > most_tabled_demes) return;
    members_.resize(model.groups * model.demes_per_group);
    group_sizes_.resize(model.groups);
}

bool CrowdedPhase::is_crowded() const {
    return group_mates_ > least_crowding * model_.demes_per_group * static_cast<double>(lineages_.size());
}

inline void CrowdedPhase::enter_deme(int lineage) {
    std::vector<int>& members = members_[lineages_[lineage].deme];
    slots_[lineage] = static_cast<int>(members.size());
    members.push_back(lineage);
}

inline void CrowdedPhase::leave_deme(int lineage) {
    std::vector<int>& members = members_[lineages_[lineage].deme];
    const int slot = slots_[lineage];
    const int last = members.back();
    members[slot] = last;
    slots_[last] = slot;
    members.pop_back();
}

void CrowdedPhase::count_in_group(int group, int change) {
    int& size = group_sizes_[group];
    group_mates_ -= size * (size - 1.0);
    size += change;
    group_mates_ += size * (size - 1.0);
}

void CrowdedPhase::emigrate(int lineage) {
    Lineage& moved = lineages_[lineage];
    leave_deme(lineage);
    count_in_group(moved.group, -1);
    moved.group = draw_destination(model_.groups, moved.group);
    moved.deme = moved.group * model_.demes_per_group + rand_int(model_.demes_per_group);
    count_in_group(moved.group, 1);
    enter_deme(lineage);
}

void CrowdedPhase::coalesce(int lineage, int mate, TTree& tree) {
    lineages_[mate].node = tree.coalesce(lineages_[lineage].node, lineages_[mate].node, time_);
    leave_deme(lineage);
    count_in_group(lineages_[lineage].group, -1);
    if (const int last = static_cast<int>(lineages_.size()) - 1; lineage != last) {
        lineages_[lineage] = lineages_[last];
        slots_[lineage] = slots_[last];
        members_[lineages_[last].deme][slots_[last]] = lineage;
    }
    lineages_.pop_back();
}

void CrowdedPhase::run_steps(TTree& tree) {
    // A lineage is offered every deme of its group, its own too, and `most_mates_` mates at rate 1/2 each.
    // The offer of a mate that it does not have is an idle step.
    const int count = static_cast<int>(lineages_.size());
    const int demes = model_.demes_per_group;
    const double moving = model_.rate_within_group * demes / (demes - 1.0);
    const double migrating = moving + model_.rate_between_groups;
    const double rate = migrating + 0.5 * most_mates_;

    int steps = 0;
    int lineage = 0;
    std::optional<int> mate;
    for (const int most_steps = steps_to_recount_; !mate && steps < most_steps;) {
        ++steps;
        lineage = rand_int(count);
        Lineage& drawn = lineages_[lineage];
        const double draw = ran3() * rate;
        if (draw >= migrating) {
            const std::vector<int>& members = members_[drawn.deme];
            const int rank = static_cast<int>(2.0 * (draw - migrating));
            if (rank < std::ssize(members) - 1) mate = members[rank + (rank >= slots_[lineage])];
            continue;
        }
        if (draw < moving) {
            leave_deme(lineage);
            drawn.deme = drawn.group * demes + rand_int(demes);
            enter_deme(lineage);
        } else {
            emigrate(lineage);
        }
        if (slots_[lineage] > most_mates_) {
            most_mates_ = slots_[lineage];
            break;
        }
    }
    steps_to_recount_ -= steps;
    time_ += gamdev(steps) / (rate * count);
    if (mate) coalesce(lineage, *mate, tree);
}

double CrowdedPhase::run(std::vector<Lineage>& lineages, TTree& tree) {
    if (members_.empty()) return 0.0;
    lineages_.swap(lineages);
    slots_.resize(lineages_.size());
    for (int lineage = 0; lineage < std::ssize(lineages_); ++lineage) {
        enter_deme(lineage);
        count_in_group(lineages_[lineage].group, 1);
    }
    time_ = 0.0;
    steps_to_recount_ = 0;
    while (is_crowded()) {
        // The bound only rises between recounts, which are rare enough to cost little for each step.
        if (steps_to_recount_ == 0) {
            most_mates_ = std::ranges::max(std::span(slots_).first(lineages_.size()));
            steps_to_recount_ = static_cast<int>(lineages_.size()) + 200;
        }
        run_steps(tree);
    }
    for (const Lineage& lineage : lineages_) {
        members_[lineage.deme].clear();
        count_in_group(lineage.group, -1);
    }
    std::ranges::sort(lineages_, {}, &Lineage::deme);
    lineages_.swap(lineages);
    return time_;
}

}  // namespace korv
