#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "amova/layout.hpp"

namespace korv {

struct HaplotypeCount {
    int haplotype;
    int count;
};

/// The haplotypes of a set of gene copies, in ascending order and each once.
using HaplotypeCounts = std::span<const HaplotypeCount>;

/// Pools the gene copies of `populations`, whose haplotypes must all be below `num_haplotypes`.
std::vector<HaplotypeCount> count_haplotypes(std::span<const GeneCopies> populations, int num_haplotypes);

/// Squared distances between haplotypes, as an AMOVA reads them. The view owns nothing and checks no index.
class DistanceView {
public:
    /// Different haplotypes are at distance 1 from each other, as in conventional F-statistics.
    static DistanceView uniform(int size) { return DistanceView(size); }

    /// Views a lower triangle stored row after row, diagonal included.
    DistanceView(const double* triangle, int size);

    int size() const { return size_; }

    double operator()(int i, int j) const {
        if (!triangle_) return i == j ? 0.0 : common_distance_;
        if (i < j) std::swap(i, j);
        return row(i)[j];
    }

    /// The sum of the distances over all unordered pairs of different gene copies of one set.
    double ComputeWithinSSD(HaplotypeCounts counts) const;

    /// The sum of the distances over all pairs of one gene copy from each set.
    double ComputeBetweenSSD(HaplotypeCounts first, HaplotypeCounts second) const;

    /// The sum of the distances between the two gene copies of each individual.
    double within_individuals(std::span<const int> paired) const;

    /// The square matrix, row after row, of `ComputeWithinSSD` for each set and `ComputeBetweenSSD` for each
    /// pair of sets.
    std::vector<double> fill_population_SSD_matrix(std::span<const std::vector<HaplotypeCount>> sets) const;

private:
    explicit DistanceView(int size) : size_(size) {}

    const double* row(std::ptrdiff_t i) const { return triangle_ + i * (i + 1) / 2; }

    /// The part of `ComputeWithinSSD` that pairs `Rows` entries from `first` on with themselves and all
    /// earlier entries.
    template <std::size_t Rows>
    double to_earlier(HaplotypeCounts counts, std::size_t first) const;

    /// Null when all different haplotypes are `common_distance_` apart; the pair sums then have closed forms.
    const double* triangle_ = nullptr;
    double common_distance_ = 1.0;
    int size_;
};

}  // namespace korv
