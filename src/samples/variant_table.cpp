#include "samples/variant_table.hpp"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

namespace korv {
namespace {

/// Boyer and Moore's majority vote among a few evenly spaced rows. Any symbol that occurs would give the same
/// results; a common one gives them fastest.
template <class Symbol>
std::vector<Symbol> common_symbols(const std::vector<std::span<const Symbol>>& rows) {
    constexpr std::size_t voters = 32;
    std::vector<Symbol> winners(rows[0].size());
    std::vector<signed char> leads(winners.size());
    for (std::size_t row = 0; row < rows.size(); row += rows.size() / voters + 1) {
        for (std::size_t locus = 0; locus < winners.size(); ++locus) {
            if (leads[locus] == 0) winners[locus] = rows[row][locus];
            leads[locus] += winners[locus] == rows[row][locus] ? 1 : -1;
        }
    }
    return winners;
}

template <class Symbol, class Visit>
void for_each_mismatch(std::span<const Symbol> row, const std::vector<Symbol>& reference, Visit visit) {
    constexpr std::size_t block = 32;
    for (std::size_t start = 0; start < row.size(); start += block) {
        const std::size_t end = std::min(start + block, row.size());
        if (end == start + block && std::memcmp(&row[start], &reference[start], block * sizeof(Symbol)) == 0)
            continue;
        for (std::size_t locus = start; locus < end; ++locus) {
            if (row[locus] != reference[locus]) visit(static_cast<int>(locus));
        }
    }
}

}  // namespace

template <class Symbol>
VariantTable::VariantTable(const std::vector<std::span<const Symbol>>& rows, std::span<const int> counts) {
    if (rows.empty()) return;
    const std::vector<Symbol> reference = common_symbols(rows);
    for (const auto row : rows) {
        for_each_mismatch(row, reference, [&](int locus) { variants_.push_back({locus, row[locus]}); });
        first_variant_.push_back(variants_.size());
    }
    index_by_locus(std::vector<int>(reference.begin(), reference.end()), counts);
}

template VariantTable::VariantTable(const std::vector<std::span<const unsigned char>>&, std::span<const int>);
template VariantTable::VariantTable(const std::vector<std::span<const int>>&, std::span<const int>);

void VariantTable::index_by_locus(std::span<const int> reference, std::span<const int> counts) {
    // A counting sort, which leaves in `ends` where each locus ends.
    std::vector<std::size_t> ends(reference.size() + 1);
    for (const Variant& variant : variants_) ++ends[variant.locus + 1];
    std::partial_sum(ends.begin(), ends.end(), ends.begin());
    std::vector<std::pair<int, int>> by_locus(variants_.size());  // symbol and haplotype
    for (int haplotype = 0; haplotype < num_haplotypes(); ++haplotype) {
        for (const auto [locus, symbol] : variants_of(haplotype))
            by_locus[ends[locus]++] = {symbol, haplotype};
    }

    const std::int64_t all_copies = std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
    carriers_.reserve(by_locus.size());
    for (std::size_t locus = 0; locus < reference.size(); ++locus) {
        const std::span carriers(by_locus.data() + carriers_.size(), by_locus.data() + ends[locus]);
        if (!std::ranges::is_sorted(carriers)) std::ranges::sort(carriers);
        const std::size_t first = alleles_.size();
        alleles_.push_back({reference[locus], all_copies, 0, 0});
        for (const auto& [symbol, haplotype] : carriers) {
            if (symbol != alleles_.back().symbol) alleles_.push_back({symbol, 0, carriers_.size(), 0});
            carriers_.push_back(haplotype);
            alleles_.back().end_carrier = carriers_.size();
            alleles_.back().copies += counts[haplotype];
            alleles_[first].copies -= counts[haplotype];
        }
        first_allele_.push_back(alleles_.size());
    }
}

}  // namespace korv
