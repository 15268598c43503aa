#include "samples/sample_analysis.hpp"

#include "core/errors.hpp"
#include "core/timed_step.hpp"
#include "stats/haplotype_frequencies.hpp"

namespace korv {

bool SampleAnalysis::identify_haplotypes() {
    if (!identified_) identified_ = sample.setup_haplotype_comparison(options, out);
    return *identified_;
}

bool SampleAnalysis::prepare() {
    if (!checked_) sample.check_data();
    checked_ = true;
    return identify_haplotypes();
}

const HaplotypeDistances* SampleAnalysis::distances(DistanceModel model) {
    if (distances_ && distances_->model == model) {
        const TimedStep step(distance_announcement);
        return &*distances_;
    }
    const bool printed =
        options.PrintHaplDistMat && options.has(Task::molecular_diversity) && model == diversity_model();
    distances_.reset();
    distances_ = sample.compute_distance_matrix(model, printed, out);
    return distances_ ? &*distances_ : nullptr;
}

DistanceModel SampleAnalysis::diversity_model() const {
    return distance_model(sample.profile.DataType, options.DistanceMethod, options.GammaAValue);
}

std::optional<double> SampleAnalysis::sum_for_pi() {
    if (!diversity_model().corrected()) return sample.compute_sum_of_differences();
    const HaplotypeDistances* matrix = distances(diversity_model());
    if (!matrix) return std::nullopt;
    pi_model_ = matrix->model;
    return sum_over_gene_copies(matrix->distances, sample.entry_counts());
}

const MolecularDiversity& SampleAnalysis::molecular_diversity() {
    if (diversity_) return *diversity_;
    diversity_.emplace();
    if (const std::optional<double> pair_sum = sum_for_pi(); !pair_sum) {
        global_errors.report(Severity::error, sample.reporter("compute_molecular_diversity(settings& www)"),
                             Message::empty_haplotype_list);
    } else if (sample.haplotype_list[0].haplodef->definition.empty()) {
        global_errors.report(Severity::error, sample.reporter("compute_molecular_diversity()"),
                             Message::no_distance_matrix);
    } else {
        diversity_ = compute_molecular_diversity(*pair_sum, sample.sample_size, sample.num_usable_loci);
    }
    sample.results.mean_pairwise_diff = diversity_->pairwise_diff;
    return *diversity_;
}

const std::vector<int>& SampleAnalysis::allele_classes() {
    if (allele_classes_) return *allele_classes_;
    if (!infers_haplotypes()) return allele_classes_.emplace(haplotype_counts(sample));
    const HaplotypeDistances* matrix = prepare() ? distances({}) : nullptr;
    return allele_classes_.emplace(matrix ? check_hapl_freqs(sample, matrix->distances) : std::vector<int>{});
}

void refuse_unphased(std::string_view analysis, std::ostream& out) {
    out << analysis << " cannot be computed \n"
        << "in case of genotypic data with unknown gametic phase\n\n"
        << "We hope to change it in a future release...\n\n";
}

}  // namespace korv
