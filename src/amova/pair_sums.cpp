#include "amova/pair_sums.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace korv {
namespace {

/// Permutation tests spend their time in `ComputeWithinSSD`. Rows read side by side share the loads and give
/// the processor independent sums.
constexpr std::size_t rows_at_once = 4;

/// The pairs of gene copies that carry different haplotypes.
std::int64_t unlike_pairs(HaplotypeCounts counts) {
    std::int64_t before = 0;
    std::int64_t pairs = 0;
    for (const HaplotypeCount& entry : counts) {
        pairs += before * entry.count;
        before += entry.count;
    }
    return pairs;
}

std::int64_t unlike_pairs(HaplotypeCounts first, HaplotypeCounts second) {
    std::int64_t second_size = 0;
    for (const HaplotypeCount& entry : second) second_size += entry.count;
    std::int64_t pairs = 0;
    auto match = second.begin();
    for (const auto [haplotype, count] : first) {
        while (match != second.end() && match->haplotype < haplotype) ++match;
        const bool shared = match != second.end() && match->haplotype == haplotype;
        pairs += count * (second_size - (shared ? match->count : 0));
    }
    return pairs;
}

double weighted_sum(const double* values, HaplotypeCounts counts) {
    double sum = 0.0;
    for (const auto [haplotype, count] : counts) sum += values[haplotype] * count;
    return sum;
}

}  // namespace

std::vector<HaplotypeCount> count_haplotypes(std::span<const GeneCopies> populations, int num_haplotypes) {
    std::vector<HaplotypeCount> counts(num_haplotypes);
    for (const GeneCopies& population : populations) {
        for (const int haplotype : population.paired) ++counts[haplotype].count;
        for (const int haplotype : population.single) ++counts[haplotype].count;
    }
    std::vector<HaplotypeCount> present;
    present.reserve(
        std::ranges::count_if(counts, [](const HaplotypeCount& entry) { return entry.count > 0; }));
    for (int haplotype = 0; haplotype < num_haplotypes; ++haplotype) {
        if (counts[haplotype].count > 0) present.push_back({haplotype, counts[haplotype].count});
    }
    return present;
}

DistanceView::DistanceView(const double* triangle, int size) : triangle_(triangle), size_(size) {
    if (size > 1) common_distance_ = row(1)[0];
    for (int i = 0; i < size; ++i) {
        const auto is_common = [this](double distance) { return distance == common_distance_; };
        if (row(i)[i] != 0.0 || !std::all_of(row(i), row(i) + i, is_common)) return;
    }
    triangle_ = nullptr;
}

template <std::size_t Rows>
double DistanceView::to_earlier(HaplotypeCounts counts, std::size_t first) const {
    const auto block = counts.subspan(first).first<Rows>();
    std::array<const double*, Rows> rows;
    for (std::size_t r = 0; r < Rows; ++r) rows[r] = row(block[r].haplotype);
    std::array<double, Rows> sums{};
    for (const auto [haplotype, count] : counts.first(first)) {
        for (std::size_t r = 0; r < Rows; ++r) sums[r] += rows[r][haplotype] * count;
    }
    double total = 0.0;
    for (std::size_t r = 0; r < Rows; ++r) {
        const auto [haplotype, count] = block[r];
        const double like_pairs = 0.5 * (count - 1) * rows[r][haplotype];
        total += count * (sums[r] + weighted_sum(rows[r], block.first(r)) + like_pairs);
    }
    return total;
}

double DistanceView::ComputeWithinSSD(HaplotypeCounts counts) const {
    if (!triangle_) return common_distance_ * static_cast<double>(unlike_pairs(counts));
    double sum = 0.0;
    std::size_t first = 0;
    for (; first < counts.size() % rows_at_once; ++first) sum += to_earlier<1>(counts, first);
    for (; first < counts.size(); first += rows_at_once) sum += to_earlier<rows_at_once>(counts, first);
    return sum;
}

double DistanceView::ComputeBetweenSSD(HaplotypeCounts first, HaplotypeCounts second) const {
    if (!triangle_) return common_distance_ * static_cast<double>(unlike_pairs(first, second));
    double sum = 0.0;
    for (const HaplotypeCount& a : first) {
        double to_second = 0.0;
        for (const HaplotypeCount& b : second) to_second += (*this)(a.haplotype, b.haplotype) * b.count;
        sum += a.count * to_second;
    }
    return sum;
}

double DistanceView::within_individuals(std::span<const int> paired) const {
    if (!triangle_) {
        int heterozygotes = 0;
        for (std::size_t i = 0; i < paired.size(); i += 2) heterozygotes += paired[i] != paired[i + 1];
        return common_distance_ * heterozygotes;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < paired.size(); i += 2) {
        sum += row(std::max(paired[i], paired[i + 1]))[std::min(paired[i], paired[i + 1])];
    }
    return sum;
}

std::vector<double> DistanceView::fill_population_SSD_matrix(
    std::span<const std::vector<HaplotypeCount>> sets) const {
    const std::size_t n = sets.size();
    std::vector<double> sums(n * n);
    std::vector<double> to_lower(triangle_ ? size_ : 0);
    for (std::size_t p = 0; p < n; ++p) {
        sums[p * n + p] = ComputeWithinSSD(sets[p]);
        if (!triangle_) {
            for (std::size_t q = 0; q < p; ++q)
                sums[p * n + q] = sums[q * n + p] = ComputeBetweenSSD(sets[p], sets[q]);
            continue;
        }
        // Set p contributes the pairs in which it holds the higher haplotype, and half of the like pairs, so
        // that the triangle is only ever read along its rows.
        std::ranges::fill(to_lower, 0.0);
        for (const auto [haplotype, count] : sets[p]) {
            const double* distances = row(haplotype);
            for (int j = 0; j < haplotype; ++j) to_lower[j] += count * distances[j];
            to_lower[haplotype] += 0.5 * count * distances[haplotype];
        }
        for (std::size_t q = 0; q < n; ++q) {
            if (q != p) sums[q * n + p] = sums[p * n + q] += weighted_sum(to_lower.data(), sets[q]);
        }
    }
    return sums;
}

}  // namespace korv
