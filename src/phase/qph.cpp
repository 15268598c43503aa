#include "phase/qph.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/progress.hpp"
#include "core/random.hpp"

namespace korv {
namespace {

/// Counts the distinct phases of one individual. Two phases are the same when they give the same two gametes
/// in either order, apart from the sites with an unknown allele.
class PhaseTally {
public:
    explicit PhaseTally(const TGenotIndividual& individual) {
        const auto& [first, second] = individual.gametes;
        for (std::size_t site = 0; site < first.size(); ++site) {
            if (first[site] != second[site] && first[site] != no_allele && second[site] != no_allele) {
                telling_sites_.push_back(site);
            }
        }
        key_.resize(telling_sites_.size());
    }

    void add(const Phase& phase) {
        for (std::size_t i = 0; i < key_.size(); ++i) {
            key_[i] = phase[telling_sites_[i]] != phase[telling_sites_[0]];
        }
        const auto [entry, is_new] = position_.try_emplace(key_, phases_.size());
        if (is_new) phases_.push_back({phase, 0});
        ++phases_[entry->second].count;
    }

    PhaseList by_decreasing_count() && {
        std::ranges::stable_sort(phases_, std::greater(), &SampledPhase::count);
        return std::move(phases_);
    }

private:
    std::vector<std::size_t> telling_sites_;
    std::vector<bool> key_;
    std::unordered_map<std::vector<bool>, std::size_t> position_;
    PhaseList phases_;
};

std::string out_of(int done, int total) {
    return std::to_string(done) + "/" + std::to_string(total);
}

void burn_in(QphChain& chain, int updates) {
    constexpr int updates_per_report = 500;
    constexpr double work_per_report = 100.0;
    for (int done = 0; done < updates;) {
        chain.update();
        if (++done % updates_per_report != 0) continue;
        progress.print_progress(" burnin  QPH algorithm: " + out_of(done, updates));
        progress.advance(work_per_report);
    }
}

std::vector<PhaseList> sample_phases(QphChain& chain, const TGenotSample& sample,
                                     const QphSchedule& schedule) {
    constexpr int samples_per_report = 10;
    constexpr double work_per_report = 300.0;
    std::vector<PhaseTally> tallies(sample.individuals.begin(), sample.individuals.end());
    for (int done = 0; done < schedule.num_samples;) {
        for (int update = 0; update < schedule.sampling_interval; ++update) chain.update();
        for (int individual = 0; individual < std::ssize(tallies); ++individual) {
            tallies[individual].add(chain.phase(individual));
        }
        if (++done % samples_per_report != 0) continue;
        progress.print_progress(" Gibbs sampling QPH algorithm: " + out_of(done, schedule.num_samples) + " ");
        progress.advance(work_per_report);
    }
    std::vector<PhaseList> phases;
    for (PhaseTally& tally : tallies) phases.push_back(std::move(tally).by_decreasing_count());
    return phases;
}

}  // namespace

PhaseEstimate performGibbs(TGenotSample sample, const QphParameters& parameters,
                           const QphSchedule& schedule) {
    QphChain chain(sample, parameters);
    std::vector<PhaseList> phases;
    if (chain.num_ambiguous() == 0) {
        phases.assign(sample.individuals.size(), {{Phase(sample.sites.size()), 1}});
    } else if (schedule.num_samples > 0) {
        burn_in(chain, schedule.burn_in);
        phases = sample_phases(chain, sample, schedule);
    }
    return {std::move(sample), chain.num_ambiguous(), std::move(phases)};
}

const Phase& drawPhase(const PhaseList& phases) {
    int total = 0;
    for (const SampledPhase& sampled : phases) total += sampled.count;
    int drawn = rand_int(total);
    auto sampled = phases.begin();
    while ((drawn -= sampled->count) >= 0) ++sampled;
    return sampled->phase;
}

}  // namespace korv
