#include "samples/popul_standard.hpp"

#include <algorithm>
#include <limits>

#include "core/errors.hpp"
#include "stats/allele_size.hpp"
#include "stats/allele_tally.hpp"
#include "stats/comparison.hpp"

namespace korv {
namespace {

/// Scores 1 for two different alleles of which neither is missing.
auto difference_score(const Population& sample) {
    return [missing = sample.allele_db->missing_alleles(sample.profile.MissingData)](
               int locus, int a, int b) { return int{a != b && a != missing[locus] && b != missing[locus]}; };
}

/// Adds the squared differences in size at one locus.
void add_squared_sizes(const Population& sample, int locus, TriMat& distances) {
    const TLocus& alleles = sample.allele_db->loci[locus];
    const AlleleCode missing = alleles.missing_allele(sample.profile.MissingData);
    std::vector<double> sizes;
    std::vector<double> known;  // 1 or 0: a factor, which keeps the inner loop free of branches
    for (const PHaploDef& entry : sample.haplotype_list) {
        const AlleleCode code = entry.haplodef->alleles[locus];
        sizes.push_back(allele_size(alleles.name(code)));
        known.push_back(code != missing);
    }
    for (int i = 1; i < distances.dim(); ++i) {
        if (known[i] == 0.0) continue;
        const auto row = distances.row(i);
        const double size = sizes[i];
        for (int j = 0; j < i; ++j) row[j] += known[j] * (size - sizes[j]) * (size - sizes[j]);
    }
}

}  // namespace

bool PopulStandard::compare_entries(const settings&) {
    compare_haplotypes(*this);
    return true;
}

VariantTable PopulStandard::variant_table() const {
    std::vector<std::span<const AlleleCode>> rows;
    for (const PHaploDef& entry : haplotype_list) rows.emplace_back(entry.haplodef->alleles);
    return {rows, entry_counts()};
}

TriMat PopulStandard::count_differences(int at_most) const {
    TriMat distances(num_haplotypes);
    variant_table().for_each_pair(locus_usable, difference_score(*this), [&](int i, int j, int differences) {
        distances.row(i)[j] = std::min(differences, at_most);
    });
    return distances;
}

std::optional<HaplotypeDistances> PopulStandard::measure_distances(DistanceModel model, bool) const {
    return HaplotypeDistances{model, count_differences(std::numeric_limits<int>::max()), std::nullopt};
}

TriMat PopulStandard::conventional_distances() const {
    return count_differences(1);
}

double PopulStandard::sum_of_differences() const {
    return variant_table().sum_over_pairs(locus_usable, difference_score(*this));
}

bool PopulMicrosat::check_haplotypes() {
    AlleleTally tally(*this);
    tally.add(haplotype_list);
    bool valid = true;
    for (int locus = 0; locus < tally.num_loci(); ++locus) {
        tally.for_each_allele(locus, [&](AlleleCode code, const std::string& name, double) {
            valid &= code == recessive_allele || is_missing(name, profile) ||
                     name.find_first_not_of("0123456789") == std::string::npos;
        });
    }
    if (!valid)
        global_errors.report(Severity::warning, reporter("check_data()"),
                             Message::microsat_allele_not_integer);
    return valid;
}

std::optional<HaplotypeDistances> PopulMicrosat::measure_distances(DistanceModel model, bool with_sd) const {
    if (model.metric != Metric::squared_sizes) return PopulStandard::measure_distances(model, with_sd);
    HaplotypeDistances matrix{model, TriMat(num_haplotypes), std::nullopt};
    for (std::size_t locus = 0; locus < locus_usable.size(); ++locus) {
        if (locus_usable[locus]) add_squared_sizes(*this, static_cast<int>(locus), matrix.distances);
    }
    return matrix;
}

}  // namespace korv
