#include "demography/expansion_tables.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/number_format.hpp"

namespace korv {
namespace {

std::string section_name(Expansion model) {
    return model == Expansion::sudden ? "mismatchDemogExp" : "mismatchSpatialExp";
}

/// A table by number of differences: the observed count, what `print_simulated` adds, and the model's count.
/// It covers the observed classes and, if asked, the empty one after them.
template <class PrintSimulated>
void print_classes(std::ostream& out, const FittedMismatch& fitted, std::string_view header,
                   bool with_empty_class, PrintSimulated print_simulated) {
    const double num_pairs = fitted.observed.num_pairs;
    std::vector<double> observed = fitted.observed.frequencies;
    if (with_empty_class) observed.push_back(0.0);
    ExpansionModel model(observed.size());
    const std::span<const double> expected = model.expected_frequencies(fitted.fit.parameters);

    out << boxed(header, '-', std::ssize(header));
    for (std::size_t k = 0; k < observed.size(); ++k) {
        out << fixed(static_cast<double>(k), 13, 1) << fixed(num_pairs * observed[k], 13, 1);
        print_simulated(k);
        // Rounding can leave a frequency just below 0, which would print as -0.0.
        out << fixed(num_pairs * std::max(0.0, expected[k]), 13, 1) << '\n';
    }
    out << rule('-', std::ssize(header)) << '\n';
}

void print_goodness_of_fit(std::ostream& out, const FittedMismatch& fitted,
                           const ExpansionBootstrap& bootstrap) {
    out << "\nTest of goodness-of-fit:\n" << rule('-', 24) << '\n';
    out << "\n         Sum of Squared deviation: " << fixed(fitted.fit.ssd, 10, 8);
    out << "\n          P(Sim. Ssd >= Obs. Ssd): " << fixed(bootstrap.ssd_p_value, 10, 8);
    out << "\n    Harpending's Raggedness index: " << fixed(fitted.observed.raggedness, 10, 8);
    out << "\n        P(Sim. Rag. >= Obs. Rag.): " << fixed(bootstrap.raggedness_p_value, 10, 8) << '\n';
}

void print_distributions(Document& document, const FittedMismatch& fitted,
                         const ExpansionBootstrap& bootstrap, std::string_view sample_name) {
    document << "\nMismatch distributions:\n"
             << rule('-', 21) << (fitted.model == Expansion::sudden ? "\n" : "\n\n");
    const Section section(document, {section_name(fitted.model), "pop", sample_name});
    print_classes(
        document, fitted, "        #Diff     Observed    Simulated   Model Freq.", true, [&](std::size_t k) {
            document << fixed(fitted.observed.num_pairs * bootstrap.class_frequency(k).mean(), 13, 1);
        });
}

void print_intervals(std::ostream& out, const FittedMismatch& fitted, const ExpansionBootstrap& bootstrap,
                     int percent, int obs_poly_sites) {
    const Rule line = rule('-', 91);
    out << "\n\nConfidence intervals (Percentile method):\t alpha=\t" << fixed(percent / 100.0, 0, 3)
        << "\nBased on " << bootstrap.num_replicates << " replicates\n\n"
        << line
        << "\n                  Variable:       Est. val:     Low. bound:      Up. bound:     Mean Value:\n"
        << line << '\n';

    const auto row = [&](std::string_view label, double estimate,
                         const ReplicateValues& values) -> std::ostream& {
        return out << padded(label, 26) << fixed(estimate, 16, 3) << fixed(values.lower_bound(percent), 16, 3)
                   << fixed(values.upper_bound(percent), 16, 3) << fixed(values.mean(), 16, 3);
    };
    const ExpansionParameters& estimate = fitted.fit.parameters;
    row("Tau:", estimate.tau, bootstrap.tau) << '\n';
    if (fitted.model == Expansion::sudden) {
        row("Theta0:", estimate.theta0, bootstrap.theta0) << blanks(15) << '\n';
        row("Theta1:", estimate.theta1, bootstrap.theta1) << '\n';
    } else {
        row("M:", estimate.M, bootstrap.M) << blanks(15) << '\n';
        row("Theta:", estimate.theta1, bootstrap.theta1) << '\n';
    }
    row("Mean No. of pairwise diff.", fitted.observed.mean, bootstrap.mean_pairwise_diff) << '\n';

    const ReplicateValues& sites = bootstrap.polymorphic_sites;
    out << padded("No. pol. sites:", 26) << padded(obs_poly_sites, 16)
        << padded(static_cast<int>(sites.lower_bound(percent)), 16)
        << padded(static_cast<int>(sites.upper_bound(percent)), 16) << fixed(sites.mean(), 16, 3) << '\n'
        << line << '\n';
}

void print_region(Document& document, const FittedMismatch& fitted, const ExpansionBootstrap& bootstrap,
                  int percent, std::string_view sample_name) {
    document << "\nConfidence region for the observed mismatch:"
             << (fitted.model == Expansion::sudden ? "\n\n" : "\n");
    const Section section(
        document, {section_name(fitted.model) + "CI_" + fixed_text(percent / 100.0, 6), "pop", sample_name});
    const std::string_view header = "        #Diff     Observed    Low. bound  Up. bound   Model Freq.";
    print_classes(document, fitted, header, false, [&](std::size_t k) {
        const ReplicateValues& frequency = bootstrap.class_frequency(k);
        document << fixed(fitted.observed.num_pairs * frequency.lower_bound(percent), 13, 1)
                 << fixed(fitted.observed.num_pairs * frequency.upper_bound(percent), 13, 1);
    });
}

}  // namespace

void print_model_table(std::ostream& out, const FittedMismatch& fitted) {
    const std::string_view header = fitted.model == Expansion::sudden
                                        ? "        #Diff     Observed    Model Freq."
                                        : "          #Diff     Observed    Model Freq.";
    print_classes(out, fitted, header, true, [](std::size_t) {});
}

void print_bootstrap(Document& document, const FittedMismatch& fitted, const ExpansionBootstrap& bootstrap,
                     std::string_view sample_name, int obs_poly_sites) {
    print_goodness_of_fit(document, fitted, bootstrap);
    print_distributions(document, fitted, bootstrap, sample_name);
    for (const int percent : {1, 5, 10}) {
        print_intervals(document, fitted, bootstrap, percent, obs_poly_sites);
        print_region(document, fitted, bootstrap, percent, sample_name);
    }
    document << '\n';
}

}  // namespace korv
