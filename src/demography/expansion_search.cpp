#include "demography/expansion_search.hpp"

#include <algorithm>
#include <limits>

#include "core/random.hpp"

namespace korv {
namespace {

constexpr double tolerance = 0.001;
constexpr double largest_estimate = 99999.0;
/// A search that converges with more than this multiple of its lowest SSD goes back to that point.
constexpr double tolerated_loss = 2.0;

enum class Form { sudden, constant_size, two_sizes };

using Coordinate = double ExpansionParameters::*;

/// Raises a value that is not positive to `floor`; tells whether it did.
bool raise_to(double& value, double floor) {
    if (value > 0.0) return false;
    value = floor;
    return true;
}

/// The state of one coordinate search. Evaluating a point moves it into the model's range for good, also in
/// coordinates other than the one being tried; the searches' paths, and so the estimates, depend on that.
class Search {
public:
    Search(Form form, std::span<const double> observed)
        : form_(form), observed_(observed), model_(observed.size()) {}

    ExpansionParameters point;
    ExpansionParameters steps;

    double sum_of_squared_deviations() {
        const std::span<const double> expected = form_ == Form::sudden ? expect_sudden() : expect_spatial();
        double sum = 0.0;
        for (std::size_t k = 0; k < observed_.size(); ++k) {
            sum += (expected[k] - observed_[k]) * (expected[k] - observed_[k]);
        }
        return sum;
    }

    /// Moves the coordinates in turn, again and again, while `step_measure` of the steps is above the
    /// tolerance. Takes the measure before the first round, and returns it after the last.
    template <class Measure>
    double run(std::initializer_list<Coordinate> order, double measure, Measure step_measure) {
        ExpansionParameters best = point;
        double best_ssd = std::numeric_limits<double>::infinity();
        for (int iteration = 0; iteration < max_steps && measure > tolerance; ++iteration) {
            current_ssd_ = sum_of_squared_deviations();
            const ExpansionParameters start = point;
            if (current_ssd_ < best_ssd) {
                best = start;
                best_ssd = current_ssd_;
            }
            for (const Coordinate coordinate : order) move(coordinate, start.*coordinate);
            measure = step_measure();
        }
        // A failed trial can drag along a coordinate that is no longer searched, and so undo the fit. Such a
        // point must not pass for a minimum. A search that gave up says so, and keeps its last point.
        if (measure <= tolerance && sum_of_squared_deviations() > tolerated_loss * best_ssd) point = best;
        return measure;
    }

private:
    std::span<const double> expect_sudden() {
        raise_to(point.theta0, 1e-7);
        point.theta1 = std::max(point.theta1, point.theta0);
        const bool before_expansion = raise_to(point.tau, 1e-7);
        const std::span<double> expected = model_.expected_frequencies(point);
        if (before_expansion) expected[0] = 1.0 / (point.theta0 + 1.0);
        return expected;
    }

    std::span<const double> expect_spatial() {
        raise_to(point.theta1, 0.01);
        if (form_ == Form::constant_size) point.theta0 = point.theta1;
        raise_to(point.theta0, 0.01);
        raise_to(point.M, 1e-5);
        raise_to(point.tau, 1e-5);
        return model_.expected_frequencies(point);
    }

    bool improves() {
        const double ssd = sum_of_squared_deviations();
        if (!(ssd < current_ssd_)) return false;
        current_ssd_ = ssd;
        return true;
    }

    /// Tries one step up, then one step down from `start`.
    void move(Coordinate coordinate, double start) {
        double& value = point.*coordinate;
        double& step = steps.*coordinate;
        if (step < tolerance) {
            step = 0.0;
            return;
        }
        value += step;
        if (!improves()) {
            value = start - step;
            // A lower theta1 pulls theta0 down with it, and theta0 stays there even if the trial fails.
            if (coordinate == &ExpansionParameters::theta1) point.theta0 = std::min(point.theta0, value);
            if (!improves()) value = start;
        }
        if (value == start) {
            step *= 0.5;
        } else if (form_ != Form::two_sizes) {
            step *= 4.0;
        }
    }

    Form form_;
    std::span<const double> observed_;
    ExpansionModel model_;
    double current_ssd_ = 0.0;
};

/// Rough estimates, around which the spatial searches start.
struct SpatialGuess {
    explicit SpatialGuess(std::span<const double> observed)
        : M(observed[0] > 0.0 ? 1.0 / observed[0] - 1.0 : 100.0) {
        for (std::size_t k = 0; k < observed.size(); ++k) tau += static_cast<double>(k) * observed[k];
    }

    void draw_start(ExpansionParameters& point) const {
        point.tau = 1.5 * tau * ran3() + 0.5 * tau;
        point.M = 1.5 * M * ran3() + 0.5 * M;
    }

    double tau = 0.0;
    double M;
};

void keep_best(LeastSquaresFit& fit, Search& search, bool first) {
    const double ssd = search.sum_of_squared_deviations();
    if (first || ssd < fit.ssd) {
        fit.ssd = ssd;
        fit.parameters = search.point;
    }
}

/// Steps that grow with every success can carry an estimate up a flat slope to 1e150 and beyond. Far above
/// any number of differences it means "unbounded", and is reported as theta1 and M then are.
void mark_unbounded(ExpansionParameters& parameters) {
    constexpr double runaway = 1e7;
    for (double* estimate : {&parameters.theta0, &parameters.theta1, &parameters.tau}) {
        if (*estimate > runaway) *estimate = largest_estimate;
    }
}

}  // namespace

LeastSquaresFit solve_least_squares_rh_model(std::span<const double> observed,
                                             const ExpansionParameters& start) {
    using P = ExpansionParameters;
    Search search(Form::sudden, observed);
    search.point = start;
    search.steps = {.theta0 = 0.9, .theta1 = 10.0, .tau = 1.0};
    const double measure = search.run({&P::theta1, &P::theta0, &P::tau}, 1.0, [&] {
        return std::max(
            {search.steps.theta1 / (search.point.theta1 + 1.0), search.steps.theta0, search.steps.tau});
    });

    LeastSquaresFit fit;
    keep_best(fit, search, true);
    mark_unbounded(fit.parameters);
    fit.parameters.theta1 = std::min(fit.parameters.theta1, largest_estimate);
    fit.converged = measure <= tolerance;
    if (!fit.converged) fit.unfinished_steps.push_back(measure);
    return fit;
}

LeastSquaresFit fit_constant_size(std::span<const double> observed) {
    using P = ExpansionParameters;
    const SpatialGuess guess(observed);
    Search search(Form::constant_size, observed);
    LeastSquaresFit fit;
    for (int restart = 0; restart < 3; ++restart) {
        search.point.theta1 = 5.0 * ran3();
        guess.draw_start(search.point);
        search.steps = {.theta1 = 0.95, .tau = 0.5 * guess.tau + 0.5, .M = 0.5 * guess.M + 0.5};
        const double measure = search.run({&P::M, &P::theta1, &P::tau}, 0.95, [&] {
            return std::max({search.steps.theta1, search.steps.tau, 0.05 * search.steps.M});
        });
        keep_best(fit, search, restart == 0);
        fit.converged = fit.converged || measure < tolerance;
    }
    mark_unbounded(fit.parameters);
    fit.parameters.M = std::min(fit.parameters.M, largest_estimate);
    return fit;
}

LeastSquaresFit fit_two_sizes(std::span<const double> observed) {
    using P = ExpansionParameters;
    const SpatialGuess guess(observed);
    Search search(Form::two_sizes, observed);
    search.steps = {.theta0 = 1.0, .theta1 = 0.95, .tau = 0.89, .M = 1.1};
    double measure = 0.95;
    LeastSquaresFit fit;
    for (int restart = 0; restart < 10; ++restart) {
        search.point.theta1 = 5.0 * ran3();
        search.point.theta0 = 2.0 * ran3();
        guess.draw_start(search.point);
        measure = search.run({&P::theta1, &P::tau, &P::M, &P::theta0}, measure, [&] {
            const ExpansionParameters& steps = search.steps;
            return std::max({steps.theta1, 0.1 * steps.theta0, steps.tau, 0.05 * steps.M});
        });
        keep_best(fit, search, restart == 0);
        if (measure > tolerance) fit.unfinished_steps.push_back(measure);
    }
    fit.converged = fit.unfinished_steps.empty();
    return fit;
}

}  // namespace korv
