#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/matrices.hpp"
#include "samples/distance_model.hpp"
#include "settings/settings.hpp"
#include "stats/pop_genetics.hpp"

namespace korv {

/// What the log says whenever an analysis asks for the distances within a sample.
constexpr std::string_view distance_announcement = "\t\tBeginning distance computations ...\n";

/// The distances between the entries of a sample's haplotype list.
struct HaplotypeDistances {
    /// The model that was used: plain differences, when a correction failed.
    DistanceModel model;
    TriMat distances;
    /// Only sequence data have standard deviations, and only when asked.
    std::optional<TriMat> sd;
};

/// What the four sample classes share. Each supplies how its haplotypes are checked, compared and measured.
/// Distances need a successful `setup_haplotype_comparison` first.
class TypedSample : public PopGenetics {
public:
    using PopGenetics::PopGenetics;

    /// Sets the sample size to the sum of the counts and tests the haplotypes. Every fault is reported; the
    /// sample stays usable.
    bool check_data();

    /// Finds the polymorphic and the usable loci. Fails, with a line in `results`, when no analysis is
    /// possible.
    bool setup_haplotype_comparison(const settings& options, std::ostream& results);

    /// Fails for an empty list. When a correction fails for any pair, the whole matrix counts plain
    /// differences and `results` says so: mending only those pairs would put the most divergent ones closer
    /// together than others.
    std::optional<HaplotypeDistances> compute_distance_matrix(DistanceModel model, bool with_sd,
                                                              std::ostream& results);

    /// Distance 1 between all entries that differ at all. Fails for an empty list.
    std::optional<TriMat> compute_dist_mat_for_conventional_FST();

    /// The plain differences summed over all pairs of gene copies, which needs no matrix. Fails for an empty
    /// list.
    std::optional<double> compute_sum_of_differences();

    /// The name under which an operation of this sample reports to the log.
    std::string reporter(std::string_view operation) const;

    /// The gene copies of each entry.
    std::vector<int> entry_counts() const;

private:
    virtual std::string_view class_name() const = 0;
    virtual bool check_haplotypes() { return true; }
    virtual bool compare_entries(const settings& options) = 0;
    /// None, after a warning, when a correction fails.
    virtual std::optional<HaplotypeDistances> measure_distances(DistanceModel model, bool with_sd) const = 0;
    virtual TriMat conventional_distances() const = 0;
    virtual double sum_of_differences() const = 0;

    bool check_counts();
    bool ready_for_distances(const std::string& operation);
};

/// The sum of the distances over all pairs of gene copies, given the copies of each row.
double sum_over_gene_copies(const TriMat& distances, std::span<const int> counts);

}  // namespace korv
