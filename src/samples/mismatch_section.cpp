#include <algorithm>
#include <cstdint>

#include "core/timed_step.hpp"
#include "demography/expansion.hpp"
#include "demography/mismatch.hpp"
#include "samples/sections.hpp"
#include "settings/settings_printout.hpp"

namespace korv {
namespace {

constexpr std::string_view refusal = "Mismatch distribution cannot be computed \n";

void print_classes(const MismatchDistribution& mismatch, double n, std::ostream& out) {
    out << std::right << "  #Diff.   Count  Exp. Count\n  ------   -----  ----------\n";
    const int last = std::max(mismatch.last_expected_class, mismatch.max_pairwise_diff);
    // The pairs of a few thousand gene copies fill their columns; the blanks keep them apart.
    if (last == 0) {
        out << padded(0, 8) << ' ' << padded(static_cast<std::int64_t>(n * (n - 1) / 2), 7) << padded(0, 8)
            << '\n';
        return;
    }
    for (int i = 0; i <= last; ++i) {
        out << padded(i, 8) << ' ' << padded(mismatch.counts[i], 7) << ' '
            << Real{mismatch.expected[i], 11, 3} << '\n';
    }
}

void print_moment_estimates(const MismatchDistribution& mismatch, std::ostream& out) {
    out << "\n\nMismatch observed mean              : " << Real{mismatch.mean, 12, 3}
        << "\nMismatch observed variance          : " << Real{mismatch.variance, 12, 3};
    if (mismatch.variance < mismatch.mean || mismatch.variance <= least_mismatch_variance) {
        out << "\n\nImposible to estimate the parameters of the sudden expansion model of Rogers 1995\n"
            << "using the current observed mismatch distribution\n";
        return;
    }
    out << "\n\nParameters estimated under the sudden expansion model of Rogers 1995\n"
        << "\nTheta_0                             : " << Real{mismatch.theta0, 12, 3}
        << "\nTau                                 : " << Real{mismatch.tau, 12, 3}
        << "\nHarpending's Raggedness index       : " << Real{mismatch.raggedness, 12, 3};
    if (mismatch.df == 0) {
        out << "\n\nImpossible to perform a test of goodness of fit between observed "
            << "\nand expected mismatch counts : Expected distribution could not be computed";
        return;
    }
    out << "\n\nTest of goodness of fit between observed and expected mismatch counts \n"
        << "\nChi2 value                          : " << Real{mismatch.chi2, 15, 3}
        << "\nP value                             : " << Real{mismatch.p_value, 15, 3} << " (" << mismatch.df
        << " d.f.)";
}

DistanceModel mismatch_model(const SampleAnalysis& analysis) {
    const settings& options = analysis.options;
    const DistanceModel model = distance_model(analysis.sample.profile.DataType,
                                               options.MismatchDistanceMethod, options.MismatchGammaAValue);
    // Proportions would all fall into class 0.
    return model.metric == Metric::proportion ? DistanceModel{} : model;
}

}  // namespace

void mismatch_section(SampleAnalysis& analysis) {
    TypedSample& sample = analysis.sample;
    Document& out = analysis.out;
    if (analysis.is(DataType::frequency)) {
        out << refusal << "in case of FREQUENCY data type.\n";
        return;
    }
    progress.print_progress("Computing mismatch distribution ...");
    if (!analysis.identify_haplotypes()) return;

    const TimedStep step("\tComputing mismatch distribution...\n");
    const HaplotypeDistances* matrix = analysis.distances(mismatch_model(analysis));
    const auto mismatch = matrix ? compute_mm_distr(sample.haplotype_list, matrix->distances) : std::nullopt;
    if (!mismatch) {
        out << refusal;
        return;
    }
    print_classes(*mismatch, sample.sample_size, out);
    print_moment_estimates(*mismatch, out);
    if (analysis.sequences()) {
        const auto method =
            distance_method_name(sample.profile.DataType, static_cast<int>(matrix->model.metric));
        std::optional<double> gamma;
        if (analysis.is(DataType::dna)) gamma = analysis.options.MismatchGammaAValue;
        fit_expansion_models(sample, *mismatch, method, gamma, analysis.options, out);
        // The haplotype frequencies inherit the precision, and the tables of the fits end with a single
        // decimal.
        out.precision(3);
    }
    out << '\n';
}

}  // namespace korv
