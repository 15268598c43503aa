#include "phase/em_task.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "core/errors.hpp"
#include "core/progress.hpp"
#include "phase/bootstrap.hpp"
#include "phase/em_report.hpp"
#include "phase/phenotype_db.hpp"
#include "phase/refusal.hpp"
#include "phase/zipper.hpp"

namespace korv {
namespace {

constexpr std::string_view reporter = "PopGenetics::comp_gam_phase_EM()";
constexpr std::string_view not_estimated = "HAPLOTYPE FREQUENCIES NOT ESTIMATED....";
constexpr std::string_view too_many_genotypes =
    "The phenotypes allow too many genotypes: select fewer loci, or the zipper with a small window";

/// The replicates of a bootstrap stop at this change, whatever `EpsilonValue` says.
constexpr double bootstrap_epsilon = 1e-7;

bool uses_zipper(const settings& options) {
    return options.ComputeAllHaplotypesEM && options.EMUseZipper == 1;
}

/// What the first unusable setting would have to be.
std::optional<std::string_view> unmet_requirement(const settings& options) {
    if (options.InitialConditionsEM < 1) return "InitialConditionsEM must be at least 1";
    if (options.MaximumNumOfIterationsEM < 1) return "MaximumNumOfIterationsEM must be at least 1";
    if (options.ComputeAllHaplotypesEM && options.EMEstimateInbreedingCoeff &&
        !(options.EMInbreedingFixedVal >= 0.0 && options.EMInbreedingFixedVal < 1.0)) {
        return "EMInbreedingFixedVal must be at least 0 and less than 1";
    }
    if (uses_zipper(options) && options.EMWinSize < 1) return "EMWinSize must be at least 1";
    if (uses_zipper(options) && options.EMNumZipRandOrders < 0)
        return "EMNumZipRandOrders must not be negative";
    return std::nullopt;
}

/// Why the bootstrap that the settings ask for cannot run, if it cannot.
std::optional<std::string_view> unusable_bootstrap(const settings& options) {
    if (options.NumBootstrapReplicatesEM < 0) return "NumBootstrapReplicatesEM must not be negative";
    if (options.NumBootstrapReplicatesEM > 0 && options.NumInitCondBootstrapEM < 1)
        return "NumInitCondBootstrapEM must be at least 1";
    return std::nullopt;
}

/// Adds a notation without clearing the other one. Once both are set, numbers come in general notation.
std::ostream& add_scientific(std::ostream& out) {
    out.setf(std::ios::scientific);
    return out;
}

std::ostream& add_fixed(std::ostream& out) {
    out.setf(std::ios::fixed);
    return out;
}

class EmTask {
public:
    EmTask(const Population& sample, const settings& options, Document& document)
        : sample_(sample),
          options_(options),
          out_(document),
          phenotypes_(uses_zipper(options) ? explode_base(sample.phen_db) : sample.phen_db),
          loci_(all_loci(sample.phen_db)),
          search_{options.InitialConditionsEM, options.MaximumNumOfIterationsEM, options.EpsilonValue,
                  options.RecessiveAllelesEM},
          full_search_(search_) {
        if (options.EMCheckPhenRedundancy) phenotypes_ = check_pheno_redundancy(phenotypes_);
        if (options.EMEstimateInbreedingCoeff) {
            const double F = options.EMInbreedingFixedVal;
            full_search_.inbreeding = F == 0.0 ? std::nullopt : std::optional(F);
        }
    }

    void run() {
        if (uses_zipper(options_)) {
            run_zipper();
            if (!options_.ComputeAllAllelesEM) return;
        }
        if (options_.ComputeAllHaplotypesEM) {
            run_conventional();
            if (options_.ComputeAllSubHaplotypesEM) calc_ML_freqs_all_pairs();
        }
        if (options_.ComputeAllAllelesEM) calc_ML_freqs_each_locus();
    }

private:
    void run_zipper() {
        log_ << "\t\tComputing ML haplotype frequencies using the EM algorithm...\n";
        // A window cannot hold more loci than there are.
        const int window = std::min(options_.EMWinSize, static_cast<int>(loci_.size()));
        const auto best =
            estimate_by_zipper(phenotypes_, loci_, window, options_.EMNumZipRandOrders, full_search_);
        out_ << '\n' << boxed("Zipper version of the EM algorithm", '-', 34);
        if (!best) return print_failure();
        print_search(best->estimate);
        out_ << "\nWindow size for zipper EM                   : " << window;
        if (window < options_.EMWinSize)
            out_ << "\nEMWinSize reduced from " << options_.EMWinSize << " to " << window
                 << ", the number of loci";
        out_ << "\nNumber or loci order                        : " << std::max(options_.EMNumZipRandOrders, 1)
             << "\nLoci within window                          : ";
        for (const int locus : best->order) out_ << locus + 1 << ' ';
        out_ << "\nLogLhood  : " << add_fixed << current(best->estimate.log_likelihood, 0, 10) << '\n';
        print_inbreeding(best->estimate);
        log_ << "\t\tdone.\n";

        const EmReport tables = report(best->estimate);
        tables.print_haplotypes(out_, {});
        out_ << "\n//" << rule('-', 54) << "\n\n";
        tables.print_ML_genot_freqs(out_, phenotypes_);
    }

    void run_conventional() {
        const auto estimate = calc_ML_hapl_freq_hill95_LD(phenotypes_, loci_, full_search_);
        out_ << '\n' << boxed("Conventional EM algorithm  (one pass)", '-', 37);
        if (!estimate) return print_failure();
        print_search(*estimate);
        out_ << "LogLHood  : " << std::right << std::showpoint << add_fixed
             << current(estimate->log_likelihood, 0, 10) << "\n\n";
        out_.cite(Method::em_algorithm);
        out_ << '\n';
        print_inbreeding(*estimate);
        log_ << "\t\tdone.\n";

        std::vector<double> deviations;
        if (replicates_ > 0) {
            out_ << "No. of bootstraps for generating s.d.'s      : " << replicates_ << '\n';
            progress.print_progress("Computing ML hapl. freq. standard deviations ...");
            log_ << "\t\tComputing ML haplotype frequencies standard deviations ...\n";
            deviations = bootstrap(*estimate);
            log_ << "\t\tdone !\n";
        } else {
            print_bootstrap_refusal();
            out_ << "Standard deviations not computed \n";
        }
        const bool compacted = options_.CompactHaplotypeDataBaseEM && !uses_zipper(options_);
        const EmReport tables = report(*estimate);
        tables.print_haplotypes(out_, deviations,
                                compacted ? EmReport::Rows::compacted : EmReport::Rows::plain);
        tables.print_ML_genot_freqs(out_, phenotypes_);
    }

    void calc_ML_freqs_all_pairs() {
        progress.print_progress("Computing bi-locus haplotype ML frequencies ...");
        print_division("Bi-locus ML haplotype frequencies");
        log_ << "\t\tAnalyzing all pairs of loci...\n";
        for (const int second : loci_) {
            for (int first = 0; first < second; ++first) {
                out_ << "Allele frequencies for the pair of loci( " << first + 1 << " , " << second + 1
                     << " )\n"
                     << rule('-', 39) << '\n';
                calc_ML_freqs_sel_loci(std::array{first, second});
            }
        }
        log_ << "\t\tdone !\n";
    }

    void calc_ML_freqs_each_locus() {
        print_division("Allele frequencies");
        log_ << "\t\tAnalyzing all loci...\n";
        for (const int locus : loci_) {
            out_ << "Allele frequencies for the locus " << locus + 1 << '\n' << rule('-', 32) << '\n';
            calc_ML_freqs_sel_loci(std::array{locus});
        }
        log_ << "\t\tdone !\n";
    }

    void calc_ML_freqs_sel_loci(std::span<const int> loci) {
        const auto estimate = calc_ML_hapl_freq_hill95_LD(phenotypes_, loci, search_);
        if (!estimate) return print_failure();
        out_ << "\nNo. of gene copies in sample                : "
             << static_cast<std::int64_t>(sample_.sample_size)
             << "\nNo. of random initial conditions for EM     : " << search_.starts << '\n';
        if (replicates_ > 0) {
            out_ << "No. of bootstrap replicates                 : " << replicates_ << '\n';
        } else {
            out_ << "No bootstrap confidence interval estimation\n";
        }
        print_convergence(*estimate);
        out_ << "Logarithm of the sample maximum-likelihood  : " << add_fixed
             << current(estimate->log_likelihood) << '\n';
        report(*estimate).print_haplotypes(out_, bootstrap(*estimate));
        out_ << "\n\n";
    }

    std::vector<double> bootstrap(const EmEstimate& estimate) const {
        return bootstrap_ML_hapl_freq(
            estimate, num_individuals(phenotypes_), replicates_,
            {options_.NumInitCondBootstrapEM, search_.max_iterations, bootstrap_epsilon, search_.recessive});
    }

    EmReport report(const EmEstimate& estimate) const {
        return {estimate, *sample_.allele_db, sample_.profile.LocusSeparator, options_.FrequencyThreshold};
    }

    void print_division(std::string_view title) {
        out_ << " \n \n"
             << rule('*', 61) << " \n\n"
             << title << " : \n\n(" << replicates_ << " bootstrap replicates)\n";
        print_bootstrap_refusal();
    }

    /// Said once, in the first section whose standard deviations it leaves out.
    void print_bootstrap_refusal() {
        if (const auto requirement = std::exchange(bootstrap_refusal_, std::nullopt))
            refuse_setting(out_, reporter, "BOOTSTRAP NOT PERFORMED....", *requirement);
    }

    void print_search(const EmEstimate& estimate) {
        out_ << "No. of gene copies in sample                : " << current(sample_.sample_size)
             << "\nNo. of random initial conditions for EM     : " << search_.starts << '\n';
        print_convergence(estimate);
    }

    void print_convergence(const EmEstimate& estimate) {
        out_ << "No. of different maximum likelihoods found  : " << estimate.distinct_maxima
             << "\nEpsilon value for stopping iterations       : " << add_scientific
             << current(search_.epsilon) << '\n';
    }

    void print_inbreeding(const EmEstimate& estimate) {
        if (!options_.EMEstimateInbreedingCoeff) return;
        out_ << "Inbreeding coefficient                      : " << current(estimate.inbreeding) << '\n';
    }

    void print_failure() { out_ << '\n' << not_estimated << '\n' << too_many_genotypes << '\n'; }

    const Population& sample_;
    const settings& options_;
    Document& out_;
    std::ostream& log_ = current_message_stream();

    TPhenDB phenotypes_;
    std::vector<int> loci_;
    /// Only the estimates over all loci allow for inbreeding.
    EmOptions search_;
    EmOptions full_search_;
    std::optional<std::string_view> bootstrap_refusal_ = unusable_bootstrap(options_);
    const int replicates_ = bootstrap_refusal_ ? 0 : options_.NumBootstrapReplicatesEM;
};

}  // namespace

void comp_gam_phase_EM(const Population& sample, const settings& options, Document& document) {
    if (const auto requirement = unmet_requirement(options)) {
        refuse_setting(document, reporter, not_estimated, *requirement);
        return;
    }
    EmTask(sample, options, document).run();
}

}  // namespace korv
