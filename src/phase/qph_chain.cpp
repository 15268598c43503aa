#include "phase/qph_chain.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include "core/random.hpp"

namespace korv {
namespace {

bool coin_toss() {
    return ran3() < 0.5;
}

/// Draws 0 or 1 in proportion to two weights; `tie` when both are 0.
int choose(double first, double second, int tie) {
    const double total = first + second;
    return total > 0.0 ? ran3() * total >= first : tie;
}

/// Marks `zone` known sites, starting with `site` and moving by `step`.
void mark_zone(std::vector<char>& marked, const std::vector<char>& known, int site, int step, int zone) {
    for (; zone > 0 && site >= 0 && site < std::ssize(marked); site += step) {
        if (!known[site]) continue;
        marked[site] = true;
        --zone;
    }
}

}  // namespace

QphChain::QphChain(const TGenotSample& sample, const QphParameters& parameters)
    : parameters_(parameters),
      counter_(sample),
      phases_(sample.individuals.size(), Phase(sample.sites.size())) {
    for (int index = 0; index < std::ssize(phases_); ++index) {
        Ambiguous individual = findHetSites(sample, index);
        if (individual.het_sites.size() >= 2) ambiguous_.push_back(std::move(individual));
        for (int site = 0; site < std::ssize(sample.sites); ++site) {
            if (coin_toss()) exchange(index, site);
        }
    }
}

QphChain::Ambiguous QphChain::findHetSites(const TGenotSample& sample, int index) const {
    const int num_sites = static_cast<int>(sample.sites.size());
    const auto& [first, second] = sample.individuals[index].gametes;
    std::vector<char> het(num_sites);
    std::vector<char> known(num_sites);
    for (int site = 0; site < num_sites; ++site) {
        const int a = sample.sites[site].value_of(first[site]);
        const int b = sample.sites[site].value_of(second[site]);
        het[site] = a != b && a != QphSite::unknown && b != QphSite::unknown;
        known[site] = a != QphSite::unknown || b != QphSite::unknown;
    }
    std::vector<char> marked(num_sites, parameters_.influence_zone < 0);
    for (int site = 0; site < num_sites; ++site) {
        if (!het[site]) continue;
        marked[site] = true;
        for (const int step : {-1, 1}) mark_zone(marked, known, site, step, parameters_.influence_zone);
    }

    Ambiguous individual{};
    individual.index = index;
    for (int site = 0; site < num_sites; ++site) {
        if (!marked[site]) continue;
        if (het[site]) individual.het_sites.push_back({static_cast<int>(individual.considered.size())});
        individual.considered.push_back(site);
        individual.is_het.push_back(het[site]);
    }
    individual.visiting_order.resize(individual.het_sites.size());
    std::iota(individual.visiting_order.begin(), individual.visiting_order.end(), 0);
    return individual;
}

void QphChain::update() {
    Ambiguous& individual = ambiguous_[rand_int(num_ambiguous())];
    const bool recombine = ran3() < parameters_.recombination_rate;
    random_permutation(individual.visiting_order);
    for (const int k : individual.visiting_order) {
        if (!individual.het_sites[k].visited) {
            first_visit(individual, k);
        } else if (recombine) {
            recombinationStep(individual, k);
        } else {
            pseudoGibbsStep(individual, individual.het_sites[k]);
        }
    }
}

QphChain::Evidence QphChain::evaluate(const Ambiguous& individual, const HetSite& focal,
                                      Window window) const {
    const auto sites = std::span(individual.considered).subspan(window.first, window.last - window.first + 1);
    const WindowCounts counts =
        counter_.countWindowHaplotypes(individual.index, sites, individual.considered[focal.position]);
    std::array<double, 4> weights;
    for (int i = 0; i < 4; ++i) {
        weights[i] = counts.exact[i] + parameters_.alpha + parameters_.epsilon * counts.near[i];
    }
    const double keep = weights[0] * weights[3];
    const double exchange = weights[1] * weights[2];
    // The floor keeps the odds finite when alpha and gamma are both 0.
    const double lesser = std::max(std::min(keep, exchange) + parameters_.gamma, 1e-100);
    return {keep, exchange, std::abs(keep - exchange) / lesser,
            std::sqrt(weights[0] + weights[1] + weights[2] + weights[3])};
}

void QphChain::exchange(int individual, int site) {
    counter_.exchange(individual, site);
    phases_[individual][site].flip();
}

void QphChain::decide(const Ambiguous& individual, const HetSite& focal, const Evidence& evidence) {
    const bool no_evidence = evidence.for_keeping + evidence.for_exchanging == 0.0;
    if (no_evidence ? coin_toss() : choose(evidence.for_keeping, evidence.for_exchanging, 0)) {
        exchange(individual.index, individual.considered[focal.position]);
    }
}

/// The first windows of a site reach to the neighbouring heterozygous sites.
void QphChain::first_visit(Ambiguous& individual, int k) {
    HetSite& focal = individual.het_sites[k];
    focal.visited = true;
    const auto open = [&](int side, int neighbour) {
        const auto [first, last] = std::minmax(focal.position, individual.het_sites[neighbour].position);
        focal.windows[side] = {first, last};
        const Evidence evidence = evaluate(individual, focal, focal.windows[side]);
        focal.weights[side] = evidence.weight;
        return evidence;
    };
    Evidence evidence = open(0, k == 0 ? 1 : k - 1);
    if (k > 0 && k + 1 < std::ssize(individual.het_sites)) {
        const Evidence right = open(1, k + 1);
        if (choose(evidence.decisiveness, right.decisiveness, coin_toss())) evidence = right;
    }
    decide(individual, focal, evidence);
}

void QphChain::pseudoGibbsStep(const Ambiguous& individual, HetSite& focal) {
    const int side = choose(focal.weights[0], focal.weights[1], 0);
    Window& window = focal.windows[side];
    Evidence evidence = evaluate(individual, focal, window);
    const End grown = grow(individual, focal, window, evidence);
    shrink(individual, focal, grown, window, evidence);
    focal.weights[side] = evidence.weight;
    decide(individual, focal, evidence);
}

/// Proposes one more position. Returns the end at which the window has grown.
QphChain::End QphChain::grow(const Ambiguous& individual, const HetSite& focal, Window& window,
                             Evidence& evidence) const {
    // A site at either end of the list has only one way to grow, and is offered it half of the time.
    const int last_position = static_cast<int>(individual.considered.size()) - 1;
    if ((focal.position == 0 || focal.position == last_position) && coin_toss()) return End::none;
    const bool left_open = window.first > 0;
    const bool right_open = window.last < last_position;
    if (!left_open && !right_open) return End::none;
    const bool to_left = left_open && right_open ? coin_toss() : left_open;

    Window proposed = window;
    proposed.num_het += individual.is_het[to_left ? --proposed.first : ++proposed.last];
    const Evidence found = evaluate(individual, focal, proposed);
    // A window so long that hardly any gamete matches in it decides nothing.
    if (found.weight < 1.0 || !choose(evidence.decisiveness, found.decisiveness, 0)) return End::none;
    window = proposed;
    evidence = found;
    return to_left ? End::left : End::right;
}

/// Proposes one position fewer.
void QphChain::shrink(const Ambiguous& individual, const HetSite& focal, End grown, Window& window,
                      Evidence& evidence) const {
    const auto dispensable = [&](int position) {
        return position != focal.position && (!individual.is_het[position] || window.num_het > 2);
    };
    const bool left_open = grown != End::left && dispensable(window.first);
    const bool right_open = grown != End::right && dispensable(window.last);
    if (!left_open && !right_open) return;
    const bool from_left = left_open && right_open ? coin_toss() : left_open;

    Window proposed = window;
    proposed.num_het -= individual.is_het[from_left ? proposed.first++ : proposed.last--];
    const Evidence found = evaluate(individual, focal, proposed);
    if (!choose(evidence.decisiveness, found.decisiveness, 1)) return;
    window = proposed;
    evidence = found;
}

/// Proposes to exchange the tails of the two gametes, from just before or just after the focal site.
void QphChain::recombinationStep(Ambiguous& individual, int k) {
    HetSite& focal = individual.het_sites[k];
    const int side = choose(focal.weights[0], focal.weights[1], 0);
    const Window window = focal.windows[side];
    const bool after = k == 0 || (k + 1 < std::ssize(individual.het_sites) && coin_toss());
    const int crossover = individual.considered[focal.position] + after;
    const auto exchange_tails = [&] {
        const int num_sites = static_cast<int>(phases_[individual.index].size());
        for (int site = crossover; site < num_sites; ++site) exchange(individual.index, site);
    };

    const Evidence before = evaluate(individual, focal, window);
    exchange_tails();
    const Evidence crossed = evaluate(individual, focal, window);
    const bool kept =
        crossed.for_keeping != before.for_keeping && choose(before.for_keeping, crossed.for_keeping, 0);
    if (!kept) exchange_tails();
    focal.weights[side] = kept ? crossed.weight : before.weight;
    focal.windows.fill(window);
}

}  // namespace korv
