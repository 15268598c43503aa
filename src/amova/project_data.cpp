#include "amova/project_data.hpp"

#include <algorithm>
#include <limits>

#include "core/errors.hpp"

namespace korv {
namespace {

constexpr std::string_view one_locus_reporter = "Samples::build_one_loci_sample(..)";

std::vector<int> group_sizes(const Structure& structure) {
    std::vector<int> sizes;
    for (const TGroup& group : structure.Groups) sizes.push_back(static_cast<int>(group.size()));
    return sizes;
}

std::vector<const Population*> grouped_samples(const Structure& structure) {
    std::vector<const Population*> samples;
    for (const TGroup& group : structure.Groups) samples.insert(samples.end(), group.begin(), group.end());
    return samples;
}

int fewest_loci(std::span<const Population* const> samples) {
    std::size_t fewest = std::numeric_limits<int>::max();
    for (const Population* sample : samples) {
        for (const TPhenotype& phenotype : sample->phen_db) {
            for (const Gamete& gamete : phenotype.gametes) fewest = std::min(fewest, gamete.alleles.size());
        }
        for (const PHaploDef& entry : sample->haplotype_list)
            fewest = std::min(fewest, entry.haplodef->alleles.size());
    }
    return static_cast<int>(fewest);
}

}  // namespace

DistanceView distance_view(const TriMat& matrix) {
    return matrix.dim() == 0 ? DistanceView::uniform(0) : DistanceView(matrix.row(0).data(), matrix.dim());
}

DistanceView distance_view(const DistMat& matrix) {
    return matrix.uniform ? DistanceView::uniform(matrix.MatrixSize)
                          : distance_view(static_cast<const TriMat&>(matrix));
}

GeneCopies gene_copies(const Population& sample) {
    GeneCopies copies;
    if (!sample.profile.GenotypicData) {
        for (const auto [haplodef, count] : sample.haplotype_list)
            copies.single.insert(copies.single.end(), count, haplodef->id);
        return copies;
    }
    for (const TPhenotype& phenotype : sample.phen_db) {
        for (int individual = 0; individual < phenotype.individuals(); ++individual) {
            for (const Gamete& gamete : phenotype.gametes) copies.paired.push_back(gamete.haplodef->id);
        }
    }
    return copies;
}

std::optional<AmovaLayout> make_layout(const Structure& structure, const DistanceView& distances) {
    const auto is_row = [&](int id) { return id >= 0 && id < distances.size(); };
    AmovaLayout layout{{}, group_sizes(structure)};
    for (const Population* sample : grouped_samples(structure)) {
        const GeneCopies& copies = layout.populations.emplace_back(gene_copies(*sample));
        if (!std::ranges::all_of(copies.paired, is_row) || !std::ranges::all_of(copies.single, is_row))
            return std::nullopt;
    }
    return layout;
}

const AmovaDesign* choose_design(const Project& project) {
    const settings& options = project.calc_settings;
    return choose_design({.genotypic = project.profile.GenotypicData,
                          .known_phase = project.profile.GameticPhase,
                          .individual_level = options.IncludeIndividualLevel,
                          .recessive_alleles = options.RecessiveAllelesEM,
                          .conventional_FST = options.ComputeConventionalFST},
                         group_sizes(project.structure));
}

std::vector<std::string> population_names(const Structure& structure) {
    std::vector<std::string> names;
    for (const Population* sample : grouped_samples(structure)) names.push_back(sample->name);
    return names;
}

int name_column_width(std::span<const std::string> names) {
    int width = 10;
    for (const std::string& name : names) width = std::max(width, static_cast<int>(name.size()) + 2);
    return width;
}

OneLocusData::OneLocusData(const Project& project)
    : project_(project),
      samples_(grouped_samples(project.structure)),
      num_loci_(fewest_loci(samples_)),
      layout_{std::vector<GeneCopies>(samples_.size()), group_sizes(project.structure)} {}

bool OneLocusData::build_one_loci_sample(int locus) {
    if (locus >= num_loci_) {
        current_message_stream() << "\t\t" << one_locus_reporter
                                 << ": ERROR the selected loci is too large\n";
        return false;
    }
    const TLocus& alleles = project_.allele_db.loci[locus];
    missing_ = alleles.missing_allele(project_.profile.MissingData);
    alleles_.clear();
    positions_.assign(alleles.size(), -1);

    bool complete = true;
    for (std::size_t p = 0; p < samples_.size(); ++p) {
        GeneCopies& copies = layout_.populations[p];
        copies.paired.clear();
        copies.single.clear();
        if (project_.profile.GenotypicData) {
            add_genotypes(*samples_[p], locus, copies);
        } else {
            add_haplotypes(*samples_[p], locus, copies);
        }
        complete = complete && copies.size() > 0;
    }
    if (!complete) report_missing_data(locus);
    return complete;
}

void OneLocusData::add_genotypes(const Population& sample, int locus, GeneCopies& copies) {
    for (const TPhenotype& phenotype : sample.phen_db) {
        const AlleleCode first = phenotype.gametes[0].alleles[locus];
        const AlleleCode second = phenotype.gametes[1].alleles[locus];
        // Here the fraction of a count makes one more individual.
        for (int individual = 0; individual < phenotype.count; ++individual) {
            if (first != missing_ && second != missing_) {
                copies.paired.push_back(haplotype_of(first));
                copies.paired.push_back(haplotype_of(second));
            } else if (first != second && !project_.calc_settings.IncludeIndividualLevel) {
                copies.single.push_back(haplotype_of(first == missing_ ? second : first));
            }
        }
    }
}

void OneLocusData::add_haplotypes(const Population& sample, int locus, GeneCopies& copies) {
    for (const auto [haplodef, count] : sample.haplotype_list) {
        const AlleleCode allele = haplodef->alleles[locus];
        if (allele != missing_) copies.single.insert(copies.single.end(), count, haplotype_of(allele));
    }
}

int OneLocusData::haplotype_of(AlleleCode allele) {
    if (positions_[allele] < 0) {
        positions_[allele] = static_cast<int>(alleles_.size());
        alleles_.push_back(allele);
    }
    return positions_[allele];
}

void OneLocusData::report_missing_data(int locus) const {
    // The log names the sample that comes first in the project, not in the structure.
    for (const Population& sample : project_.samples) {
        const std::size_t p = std::ranges::find(samples_, &sample) - samples_.begin();
        if (p == samples_.size() || layout_.populations[p].size() > 0) continue;
        global_errors.report(Severity::warning, one_locus_reporter, Message::no_data_at_locus);
        current_message_stream() << "\t\t" << one_locus_reporter << ": Population '" << sample.name
                                 << "' does not contain any data at locus #" << locus + 1
                                 << ".\n\t\tIt is therefore impossible to make an AMOVA for this locus\n";
        return;
    }
}

}  // namespace korv
