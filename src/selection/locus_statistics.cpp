#include "selection/locus_statistics.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "amova/design_run.hpp"
#include "core/errors.hpp"
#include "core/progress.hpp"
#include "samples/project_distances.hpp"
#include "stats/gene_diversity.hpp"

namespace korv {
namespace {

/// While it lives, the AMOVA measures distances between alleles, whatever the user chose for their own.
class ScanSettings {
public:
    explicit ScanSettings(settings& options) : options_(options), saved_(options) {
        options.ComputeConventionalFST = false;
        options.ComputeDistanceMatrixAMOVA = true;
    }
    ~ScanSettings() { options_ = std::move(saved_); }
    ScanSettings(const ScanSettings&) = delete;
    ScanSettings& operator=(const ScanSettings&) = delete;

private:
    settings& options_;
    settings saved_;
};

/// The weights are the whole sample sizes, not the gene copies typed at the locus.
double mean_diversity(const Structure& structure, const AmovaLayout& layout, int num_alleles) {
    double sum = 0.0;
    double total_size = 0.0;
    const GeneCopies* copies = layout.populations.data();
    for (const TGroup& group : structure.Groups) {
        for (const Population* sample : group) {
            double squares = 0.0;
            for (const HaplotypeCount& allele : count_haplotypes({copies, 1}, num_alleles))
                squares += 1.0 * allele.count * allele.count;
            sum += sample->sample_size * expected_heterozygosity(squares, copies->size());
            total_size += sample->sample_size;
            ++copies;
        }
    }
    return total_size > 0.0 ? sum / total_size : 0.0;
}

void set_indices(LocusStatistics& locus, const amova_results& results) {
    locus.FST = results.index(FixationIndex::FST);
    locus.FSC = results.index(FixationIndex::FSC);
    locus.FCT = results.index(FixationIndex::FCT);
}

}  // namespace

std::vector<std::optional<LocusStatistics>> observed_statistics(Project& project) {
    const ScanSettings scan_settings(project.calc_settings);
    std::ostream discard(nullptr);
    const MessageRedirection quiet(discard);
    const bool recessive = project.profile.GenotypicData && project.profile.RecessiveData;
    const AmovaDesign* design =
        !recessive && IsAmovaStructure(project.structure) ? choose_design(project) : nullptr;

    const int num_loci = project.allele_db.num_loci();
    std::vector<std::optional<LocusStatistics>> loci(num_loci, LocusStatistics{});
    OneLocusData data(project);
    for (int locus = 0; design && locus < num_loci; ++locus) {
        progress.advance(1);
        if (!project.allele_db.loci[locus].is_polymorphic(project.profile.MissingData)) continue;
        if (!data.build_one_loci_sample(locus)) {
            loci[locus].reset();
            continue;
        }
        const TriMat distances = calc_dist_matrix(project, locus, data.alleles());
        if (const auto amova = run_design(design, data.layout(), distance_view(distances)))
            set_indices(*loci[locus], amova->results());
    }

    // The diversity also counts the known half of a half-missing genotype.
    project.calc_settings.IncludeIndividualLevel = false;
    for (int locus = 0; locus < num_loci; ++locus) {
        progress.advance(1);
        if (!loci[locus] || !data.build_one_loci_sample(locus)) continue;
        loci[locus]->mean_within_pop_diversity =
            mean_diversity(project.structure, data.layout(), static_cast<int>(data.alleles().size()));
    }
    return loci;
}

SimulatedStatistics::SimulatedStatistics(Project& project, std::span<const Population* const> demes)
    : project_(project) {
    const ScanSettings scan_settings(project.calc_settings);
    design_ = choose_design(project);
    for (const TGroup& group : project.structure.Groups) {
        layout_.group_sizes.push_back(static_cast<int>(group.size()));
        for (const Population* sample : group) {
            int first = 0;
            for (auto deme = demes.begin(); *deme != sample; ++deme)
                first += static_cast<int>((*deme)->sample_size);
            first_copies_.push_back(first);
            GeneCopies& copies = layout_.populations.emplace_back();
            (project.profile.GenotypicData ? copies.paired : copies.single)
                .resize(static_cast<std::size_t>(sample->sample_size));
        }
    }
}

/// Only microsatellite alleles can be nearer to some than to others. Their distances depend on differences of
/// size alone, so one matrix serves every locus.
DistanceView SimulatedStatistics::distances(int num_states) {
    if (project_.profile.DataType != DataType::microsat) return DistanceView::uniform(num_states);
    if (size_distances_.dim() < num_states) {
        const ScanSettings scan_settings(project_.calc_settings);
        std::vector<std::string> names;
        for (int size = 1; size <= 2 * num_states; ++size) names.push_back(std::to_string(size));
        size_distances_ = calc_dist_matrix(project_, names);
    }
    return {size_distances_.row(0).data(), num_states};
}

std::optional<LocusStatistics> SimulatedStatistics::analyse(std::span<const int> states) {
    const auto [lowest, highest] = std::ranges::minmax(states);
    for (std::size_t p = 0; p < first_copies_.size(); ++p) {
        GeneCopies& population = layout_.populations[p];
        const int* state = states.data() + first_copies_[p];
        for (int& copy : project_.profile.GenotypicData ? population.paired : population.single)
            copy = *state++ - lowest;
    }
    const int num_states = highest - lowest + 1;
    const auto amova = Amova::analyse(*design_, layout_, distances(num_states));
    if (!amova) return std::nullopt;
    LocusStatistics locus;
    set_indices(locus, amova->results());
    if (locus.FST != 0.0)
        locus.mean_within_pop_diversity = mean_diversity(project_.structure, layout_, num_states);
    return locus;
}

}  // namespace korv
