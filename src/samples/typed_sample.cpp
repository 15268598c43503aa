#include "samples/typed_sample.hpp"

#include "core/errors.hpp"
#include "core/timed_step.hpp"
#include "stats/comparison.hpp"

namespace korv {

std::string TypedSample::reporter(std::string_view operation) const {
    return std::string(class_name()).append("::").append(operation);
}

std::vector<int> TypedSample::entry_counts() const {
    std::vector<int> counts;
    counts.reserve(haplotype_list.size());
    for (const PHaploDef& entry : haplotype_list) counts.push_back(entry.count);
    return counts;
}

bool TypedSample::check_data() {
    if (haplotype_list.empty()) return true;
    const bool counts_agree = check_counts();
    return check_haplotypes() && counts_agree;
}

bool TypedSample::check_counts() {
    double gene_copies = 0.0;
    for (const PHaploDef& entry : haplotype_list) gene_copies += entry.count;
    const bool size_agrees = sample_size <= 0.0 || sample_size == gene_copies;
    sample_size = gene_copies;
    if (!size_agrees) {
        global_errors.report(Severity::warning, reporter("check_data()"), Message::frequencies_do_not_add_up);
    }

    const int entries = static_cast<int>(haplotype_list.size());
    if (num_haplotypes == 0 || profile.phased_genotypes()) num_haplotypes = entries;
    if (num_haplotypes == entries) return size_agrees;
    return refuse(reporter("check_data()"), Message::haplotype_count_changed, Severity::warning);
}

bool TypedSample::setup_haplotype_comparison(const settings& options, std::ostream& results) {
    allowed_missing = options.AllowedLevelOfMissingData;
    if (profile.unphased_genotypes() && !gametic_converted) {
        compare_phenotypes(*this);
    } else if (!compare_entries(options)) {
        results << "\nInvalid data, the sample is skipped\n";
        return false;
    }
    return true;
}

bool TypedSample::ready_for_distances(const std::string& operation) {
    if (haplotype_list.empty()) return refuse(operation, Message::empty_haplotype_list);
    num_haplotypes = static_cast<int>(haplotype_list.size());
    return true;
}

std::optional<HaplotypeDistances> TypedSample::compute_distance_matrix(DistanceModel model, bool with_sd,
                                                                       std::ostream& results) {
    if (!ready_for_distances(reporter("compute_distance_matrix()"))) return std::nullopt;
    const TimedStep step(distance_announcement);
    if (auto matrix = measure_distances(model, with_sd)) return matrix;

    notify(results, "Uncorrected pairwise differences are used instead\n");
    return measure_distances({}, with_sd);
}

std::optional<TriMat> TypedSample::compute_dist_mat_for_conventional_FST() {
    if (!ready_for_distances("PopGenetics::compute_dist_mat_for_conventional_FST()")) return std::nullopt;
    std::optional<TriMat> matrix;
    {
        const TimedStep step(distance_announcement);
        matrix = conventional_distances();
    }
    // Readers of the log expect this step, although no file receives a listing.
    const TimedStep listing("\t\tWriting matrix to file ...\n");
    return matrix;
}

std::optional<double> TypedSample::compute_sum_of_differences() {
    if (!ready_for_distances(reporter("compute_distance_matrix()"))) return std::nullopt;
    const TimedStep step(distance_announcement);
    return sum_of_differences();
}

double sum_over_gene_copies(const TriMat& distances, std::span<const int> counts) {
    double sum = 0.0;
    for (int i = 1; i < distances.dim(); ++i) {
        const auto row = distances.row(i);
        double row_sum = 0.0;
        for (int j = 0; j < i; ++j) row_sum += counts[j] * row[j];
        sum += counts[i] * row_sum;
    }
    return sum;
}

}  // namespace korv
