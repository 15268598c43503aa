#pragma once

// A project's data as the AMOVA reads them.

#include <optional>
#include <string>
#include <vector>

#include "amova/design.hpp"
#include "amova/layout.hpp"
#include "amova/pair_sums.hpp"
#include "project/project.hpp"

namespace korv {

/// The matrix must outlive the view.
DistanceView distance_view(const TriMat& matrix);
DistanceView distance_view(const DistMat& matrix);

/// A sample's gene copies by the `id`s of their haplotypes. Genotypes must have been converted to haplotypes.
/// The fraction of a fractional count is dropped.
GeneCopies gene_copies(const Population& sample);

/// The gene copies of the structure's populations; fails when a haplotype is not a row of the distances.
std::optional<AmovaLayout> make_layout(const Structure& structure, const DistanceView& distances);

/// The design that the project's data, structure and settings call for; null when there is none.
const AmovaDesign* choose_design(const Project& project);

/// The names of the structure's populations, group after group.
std::vector<std::string> population_names(const Structure& structure);

/// The width of a table column that holds any of the names.
int name_column_width(std::span<const std::string> names);

/// The structure's populations reduced to one locus, without their missing data.
class OneLocusData {
public:
    explicit OneLocusData(const Project& project);

    /// Moves to a locus. Fails, and says why in the log, when a population has no data there.
    bool build_one_loci_sample(int locus);

    const AmovaLayout& layout() const { return layout_; }

    /// The alleles that occur; the layout's haplotypes are positions in this list.
    std::span<const AlleleCode> alleles() const { return alleles_; }

private:
    void add_genotypes(const Population& sample, int locus, GeneCopies& copies);
    void add_haplotypes(const Population& sample, int locus, GeneCopies& copies);
    int haplotype_of(AlleleCode allele);
    void report_missing_data(int locus) const;

    const Project& project_;
    std::vector<const Population*> samples_;
    /// The loci that all data of the samples have.
    int num_loci_;
    AmovaLayout layout_;
    AlleleCode missing_ = no_allele;
    std::vector<AlleleCode> alleles_;
    /// For each allele code, its position in `alleles_`, or -1.
    std::vector<int> positions_;
};

}  // namespace korv
