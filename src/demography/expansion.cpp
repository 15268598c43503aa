#include "demography/expansion.hpp"

#include <algorithm>
#include <string>

#include "core/errors.hpp"
#include "core/files.hpp"
#include "core/number_format.hpp"
#include "core/progress.hpp"
#include "demography/expansion_tables.hpp"
#include "settings/summary_row.hpp"

namespace korv {
namespace {

/// The values of `MismatchSpatialExpNumParams`; any other selects no form.
enum class SpatialForms { both = 2, constant_size = 3, two_sizes = 4 };

/// One sample's distribution, ready to be fitted.
struct FitTask {
    const PopGenetics& sample;
    ObservedMismatch observed;
    int num_replicates;
    Document& document;
};

struct SpatialFits {
    std::optional<ExpansionFit> two_sizes;
    std::optional<ExpansionFit> constant_size;
};

void log_unfinished_searches(const LeastSquaresFit& fit) {
    for (const double step : fit.unfinished_steps) {
        current_message_stream() << "\t\tno convergence after " << max_steps << " steps (#=" << current(step)
                                 << ")\n";
    }
}

void print_parameters(std::ostream& out,
                      std::initializer_list<std::pair<std::string_view, double>> parameters) {
    out << std::showpoint << std::right;
    for (const auto& [name, value] : parameters)
        out << '\n' << left_aligned(name, 36) << ": " << fixed(value, 12, 3);
    out << '\n';
}

std::optional<ExpansionTest> test_fit(const FitTask& task, const FittedMismatch& fitted) {
    const int sample_size = std::max(2, static_cast<int>(task.sample.sample_size));
    const auto bootstrap = make_bootstrap(fitted.model, task.observed, fitted.fit, sample_size,
                                          task.num_replicates, [](const LeastSquaresFit& refit) {
                                              progress.advance(1.0);
                                              log_unfinished_searches(refit);
                                          });
    if (!bootstrap) {
        task.document
            << "\nThe bootstrap was abandoned: the model could not be fitted to simulated samples\n\n";
        return std::nullopt;
    }
    print_bootstrap(task.document, fitted, *bootstrap, task.sample.name, task.sample.num_polymorphic_loci);
    return ExpansionTest{bootstrap->ssd_p_value,          bootstrap->raggedness_p_value,
                         bootstrap->tau.percentiles(),    bootstrap->theta0.percentiles(),
                         bootstrap->theta1.percentiles(), bootstrap->M.percentiles()};
}

/// Writes the tables that follow a fit's parameters.
ExpansionFit finish_fit(const FitTask& task, Expansion model, const LeastSquaresFit& fit,
                        bool with_bootstrap) {
    log_unfinished_searches(fit);
    const FittedMismatch fitted{model, task.observed, fit};
    const auto test = with_bootstrap && task.num_replicates > 0 ? test_fit(task, fitted) : std::nullopt;
    if (!test) print_model_table(task.document, fitted);
    const auto [theta0, theta1, tau, M] = fit.parameters;
    return {tau, theta0, theta1, M, fit.ssd, task.observed.raggedness, test};
}

ExpansionFit estimate_sudden_expansion(const FitTask& task) {
    const auto fit =
        solve_least_squares_rh_model(task.observed.frequencies, {.theta0 = 1, .theta1 = 5, .tau = 3});
    const ExpansionParameters& estimate = fit.parameters;
    task.document << "\n\nParameters estimated by least squares under the sudden expansion model\n";
    print_parameters(task.document,
                     {{"Tau", estimate.tau}, {"Theta0", estimate.theta0}, {"Theta1", estimate.theta1}});
    if (!fit.converged) {
        task.document << "\nLeast-square procedure to fit expected and observed"
                      << "\nmismatch distribution did not converge after " << max_steps << "steps \n\n";
    }
    return finish_fit(task, Expansion::sudden, fit, true);
}

ExpansionFit estimate_constant_size(const FitTask& task) {
    const LeastSquaresFit fit = fit_constant_size(task.observed.frequencies);
    const ExpansionParameters& estimate = fit.parameters;
    task.document << "\n\n"
                  << boxed("Parameters of the spatial expansion assuming constant deme size", '=', 63)
                  << '\n';
    if (!fit.converged) {
        task.document << "\nLeast-square procedure to fit expected to observed mismatch distribution\n"
                      << "did not converge after " << max_steps << " steps\n\n";
    }
    print_parameters(task.document, {{"Tau", estimate.tau}, {"Theta", estimate.theta1}, {"M", estimate.M}});
    return finish_fit(task, Expansion::spatial, fit, true);
}

ExpansionFit estimate_two_sizes(const FitTask& task) {
    const LeastSquaresFit fit = fit_two_sizes(task.observed.frequencies);
    const ExpansionParameters& estimate = fit.parameters;
    task.document
        << "\n\nParameters of the spatial expansion assuming different deme size before (theta0) and after "
           "(theta1) expansion\n"
        << rule('-', 109) << "\n\n";
    if (!fit.converged) {
        task.document << "\nLeast square procedure to fit model mismatch distribution\n"
                      << "and observed distribution did not converge after " << max_steps << "\nsteps\n\n";
    }
    print_parameters(
        task.document,
        {{"Tau", estimate.tau}, {"Theta0", estimate.theta0}, {"Theta1", estimate.theta1}, {"M", estimate.M}});
    return finish_fit(task, Expansion::spatial, fit, false);
}

/// The table holds only its header, but a spatial fit is expected to leave it behind.
void create_expansion_fit_table() {
    const std::string name = "glob_res.xl";
    if (is_readable(name)) return;
    OutputFile(name, OutputFile::Mode::append)
        << "Data file\tTau\tC.I. Tau\tTheta1\tC.I. Theta1\tTheta0\tC.I. Theta0\tP-value\tSignif. 5%\tTau "
           "(R-H)"
           "\tTheta1 (R-H)\tTheta0 (R-H)\n";
}

SpatialFits estimate_spatial_expansion(const FitTask& task, SpatialForms forms) {
    create_expansion_fit_table();
    SpatialFits fits;
    if (forms == SpatialForms::both || forms == SpatialForms::two_sizes)
        fits.two_sizes = estimate_two_sizes(task);
    if (forms == SpatialForms::both || forms == SpatialForms::constant_size) {
        fits.constant_size = estimate_constant_size(task);
    }
    return fits;
}

/// Nothing, after a notice, when the distribution admits no fit.
std::optional<FitTask> prepare_fit(const PopGenetics& sample, const MismatchDistribution& mismatch,
                                   const settings& options, Document& document) {
    if (mismatch.variance <= least_mismatch_variance) {
        document << "\n\n    The variance of the mismatch distribution is to small,\n";
    } else if (auto observed = load_observed_distribution(mismatch)) {
        return FitTask{sample, std::move(*observed), options.NumBootExpDem, document};
    } else {
        document << "\n\n    All observed differences lie above the expected ones,\n";
    }
    document << "    no demographic parameters can be estimated.";
    return std::nullopt;
}

void write_summary_rows(const PopGenetics& sample, const MismatchDistribution& mismatch,
                        std::string_view method_name, std::optional<double> gamma, const SpatialFits& spatial,
                        const settings& options) {
    const auto write_row = [&](SummaryFile file, std::initializer_list<std::optional<double>> estimates) {
        SummaryRow row(file, options, sample.name);
        if (file != SummaryFile::only_mismatch_sp) {
            row << method_name;
            gamma ? row << *gamma : row << SummaryRow::not_applicable;
            row << mismatch.mean << mismatch.variance;
        }
        for (const std::optional<double> estimate : estimates) row << estimate;
        for (const std::int64_t count : mismatch.observed()) row << count;
    };
    // The header of the first table has no column for theta1: its counts begin one field further right.
    if (const auto& fit = sample.results.demographic_fit) {
        write_row(SummaryFile::mismatch, {fit->theta0, fit->tau, fit->theta1});
    } else {
        write_row(SummaryFile::mismatch, {std::nullopt, std::nullopt, std::nullopt});
    }
    if (const auto& fit = spatial.constant_size)
        write_row(SummaryFile::mismatch_sp3, {fit->tau, fit->theta1, fit->M});
    if (const auto& fit = spatial.two_sizes) {
        write_row(SummaryFile::mismatch_sp4, {fit->theta0, fit->tau, fit->theta1, fit->M});
    }
    write_row(SummaryFile::only_mismatch_sp, {});
}

}  // namespace

void fit_expansion_models(PopGenetics& sample, const MismatchDistribution& mismatch,
                          std::string_view method_name, std::optional<double> gamma, const settings& options,
                          Document& document) {
    std::optional<ExpansionFit> sudden;
    SpatialFits spatial;
    if (options.MismatchDemogExp) {
        if (const auto task = prepare_fit(sample, mismatch, options, document))
            sudden = estimate_sudden_expansion(*task);
    }
    if (options.MismatchSpatialExp) {
        if (const auto task = prepare_fit(sample, mismatch, options, document)) {
            spatial = estimate_spatial_expansion(*task, SpatialForms{options.MismatchSpatialExpNumParams});
        }
    }
    sample.results.demographic_fit = sudden;
    sample.results.spatial_fit = spatial.constant_size ? spatial.constant_size : spatial.two_sizes;
    write_summary_rows(sample, mismatch, method_name, gamma, spatial, options);
}

}  // namespace korv
