#include "samples/popul_sequence.hpp"

#include <algorithm>

#include "core/errors.hpp"
#include "samples/sequence_distance.hpp"

namespace korv {

bool PopulSequence::lengths_agree(std::string_view operation) {
    const std::size_t length = haplotype_list[0].haplodef->definition.size();
    const auto fits = [&](const PHaploDef& entry) { return entry.haplodef->definition.size() == length; };
    if (std::ranges::all_of(haplotype_list, fits)) return true;
    if (!lengths_reported_) global_errors.report(Severity::error, reporter(operation), unequal_lengths());
    lengths_reported_ = true;
    return false;
}

bool PopulSequence::check_haplotypes() {
    const Alphabet states = alphabet();
    const bool valid = std::ranges::none_of(haplotype_list, [&](const PHaploDef& entry) {
        return std::ranges::any_of(entry.haplodef->definition, [&](unsigned char character) {
            return states[character] == SiteState::invalid;
        });
    });
    if (!valid) global_errors.report(Severity::error, reporter("check_data()"), invalid_character());
    return lengths_agree("check_data()") && valid;
}

/// Finds a reference haplotype and the deviations from it.
bool PopulSequence::build_arbitrary_haplotype() {
    constexpr std::string_view operation = "build_arbitrary_haplotype()";
    if (haplotype_list.empty()) return refuse(reporter(operation), Message::empty_haplotype_list);
    if (!lengths_agree(operation)) return false;
    std::vector<std::span<const unsigned char>> rows;
    for (const PHaploDef& entry : haplotype_list) {
        const std::string& text = entry.haplodef->definition;
        rows.emplace_back(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    variants_ = VariantTable(rows, entry_counts());
    return true;
}

bool PopulSequence::compare_entries(const settings& options) {
    if (!build_arbitrary_haplotype()) return false;
    weights = weights_under(options);
    const int sites = variants_.num_loci();
    site_contents.assign(sites, {});
    locus_missing.assign(sites, 0.0);
    locus_usable.assign(sites, false);
    polymorphic_locus.assign(sites, false);
    site_counts = {};
    num_usable_loci = num_polymorphic_loci = 0;

    const Alphabet states = alphabet();
    for (int site = 0; site < sites; ++site) compare_site(site, states);
    return true;
}

void PopulSequence::compare_site(int site, const Alphabet& states) {
    SiteContent& content = site_contents[site];
    BaseCounts bases{};
    for (const VariantTable::Allele& allele : variants_.alleles_at(site)) {
        const SiteState state = states[allele.symbol];
        content.add(state);
        if (is_base(state)) bases[static_cast<int>(state)] += allele.copies;
        if (state == SiteState::missing || state == SiteState::invalid) locus_missing[site] += allele.copies;
    }
    if (sample_size != 0.0) locus_missing[site] /= sample_size;
    const bool indel = weights.deletion > 0.0 && content.has_indel();
    polymorphic_locus[site] = content.has_substitution() || indel;
    locus_usable[site] = content.has_letter() && locus_missing[site] <= allowed_missing;
    if (!locus_usable[site]) return;

    ++num_usable_loci;
    num_polymorphic_loci += polymorphic_locus[site];
    if (weights.transition > 0.0) site_counts.num_transitions += content.transitions();
    if (weights.transversion > 0.0) site_counts.num_transversions += content.has_transversion();
    site_counts.num_substitutions += content.weighted_substitutions(weights);
    site_counts.num_indels += indel;
    site_counts.num_ts_sites += content.transitions() > 0;
    site_counts.num_tv_sites += content.has_transversion();
    site_counts.num_subst_sites += content.has_substitution();
    for (std::size_t base = 0; base < bases.size(); ++base) site_counts.bases[base] += bases[base];
}

std::optional<HaplotypeDistances> PopulSequence::measure_distances(DistanceModel model, bool with_sd) const {
    HaplotypeDistances matrix{model, TriMat(num_haplotypes), std::nullopt};
    if (with_sd) matrix.sd.emplace(num_haplotypes);

    const SequenceDistance formula(model, weights, site_counts.bases);
    const auto score = [states = alphabet()](int, int a, int b) {
        return compare_states(states[a], states[b]);
    };
    bool complete = true;
    variants_.for_each_pair(locus_usable, score, [&](int i, int j, const PairCounts& pair) {
        const std::optional<double> distance = complete ? formula.distance(pair) : std::nullopt;
        complete = distance.has_value();
        if (!complete) return;
        matrix.distances.row(i)[j] = *distance;
        if (with_sd) matrix.sd->row(i)[j] = formula.sd(pair);
    });
    if (complete) return matrix;
    global_errors.report(Severity::warning, reporter("compute_distance_matrix()"), formula.failure());
    return std::nullopt;
}

/// Entries count as different even when their sequences are equal.
TriMat PopulSequence::conventional_distances() const {
    TriMat distances(num_haplotypes);
    for (int i = 1; i < num_haplotypes; ++i) std::ranges::fill(distances.row(i).first(i), 1.0);
    return distances;
}

double PopulSequence::sum_of_weighted_differences(const SiteWeights& by_kind) const {
    const SequenceDistance formula({}, by_kind, site_counts.bases);
    return variants_.sum_over_pairs(locus_usable, [&, states = alphabet()](int, int a, int b) {
        return *formula.distance(compare_states(states[a], states[b]));
    });
}

double PopulSequence::sum_of_differences() const {
    return sum_of_weighted_differences(weights);
}

double PopulSequence::sum_of_substitutions() const {
    return sum_of_weighted_differences({.deletion = 0.0});
}

MutationProcess PopulDNA::mutation_process(double theta, const settings& options) const {
    return {MutationModel::nucleotides, theta / 2, num_usable_loci, options.GammaAValue};
}

MutationProcess PopulRFLP::mutation_process(double theta, const settings&) const {
    return {MutationModel::two_states, theta / 2, num_usable_loci};
}

std::vector<char> global_site_flags(const Samples& samples) {
    std::vector<char> flags;
    for (const Population& population : samples) {
        const auto* sample = dynamic_cast<const PopulSequence*>(&population);
        if (!sample) continue;
        flags.resize(std::max(flags.size(), sample->site_contents.size()));
        for (std::size_t site = 0; site < sample->site_contents.size(); ++site) {
            const int substitutions = sample->site_contents[site].weighted_substitutions(sample->weights);
            if (sample->locus_usable[site] && substitutions > 0) flags[site] = true;
        }
    }
    return flags;
}

}  // namespace korv
