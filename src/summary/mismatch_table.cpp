#include <array>
#include <string>

#include "summary/sections.hpp"
#include "summary/table.hpp"

namespace korv {
namespace {

struct Parameter {
    std::string_view name;
    double ExpansionFit::*estimate;
    ExpansionTest::Percentiles ExpansionTest::*percentiles;
    RowFormat format = real_row;
};

struct Model {
    std::string_view title;
    std::optional<ExpansionFit> SampleResults::*fit;
    std::array<Parameter, 3> parameters;
};

constexpr Parameter tau{"Tau", &ExpansionFit::tau, &ExpansionTest::tau_percentiles};

constexpr Model demographic_expansion{
    "Demographic expansion",
    &SampleResults::demographic_fit,
    {{tau,
      {"Theta0", &ExpansionFit::theta0, &ExpansionTest::theta0_percentiles},
      {"Theta1", &ExpansionFit::theta1, &ExpansionTest::theta1_percentiles}}}};

constexpr Model spatial_expansion{
    "Spatial expansion",
    &SampleResults::spatial_fit,
    {{tau,
      {"Theta", &ExpansionFit::theta0, &ExpansionTest::theta0_percentiles},
      {"M", &ExpansionFit::M, &ExpansionTest::M_percentiles, {.scientific_from = 100000.0}}}}};

constexpr std::array percentile_labels{" qt 2.5%", " qt 5%", " qt 95%", " qt 97.5%"};

/// A fit or a bootstrap that did not run shows "N.A.": a P-value of 0 would read as a rejected model.
void print_model(SummaryTable& table, const Model& model, bool with_bootstrap, Document& out) {
    const auto bootstrap_row = [&](std::string_view label, auto member) {
        if (!with_bootstrap) return;
        table.row(label, real_row, [&](const PopGenetics& sample) {
            const std::optional<ExpansionFit>& fit = sample.results.*model.fit;
            return fit ? member_of(fit->bootstrap, member) : std::nullopt;
        });
    };
    out << '\n';
    table.subtitle(model.title);
    for (const Parameter& parameter : model.parameters) {
        table.row(parameter.name, parameter.format, result_cell(model.fit, parameter.estimate));
        for (std::size_t rank = 0; rank < percentile_labels.size(); ++rank) {
            bootstrap_row(std::string(parameter.name) + percentile_labels[rank],
                          [&](const ExpansionTest& test) { return (test.*parameter.percentiles)[rank]; });
        }
    }
    table.row("SSD", real_row, result_cell(model.fit, &ExpansionFit::ssd));
    bootstrap_row("Model (SSD) p-value", &ExpansionTest::ssd_p);
    table.row("Raggedness index", real_row, result_cell(model.fit, &ExpansionFit::raggedness));
    bootstrap_row("Raggedness p-value", &ExpansionTest::raggedness_p);
}

}  // namespace

void print_mismatch_table(const SummaryLevel& level, const settings& options, Document& out) {
    SummaryTable table(level, {"mismatch", "Mismatch analysis", "Mismatch analysis", 25}, out);
    const bool with_bootstrap = options.NumBootExpDem != 0;
    if (options.MismatchDemogExp) print_model(table, demographic_expansion, with_bootstrap, out);
    if (options.MismatchSpatialExp) print_model(table, spatial_expansion, with_bootstrap, out);
    table.dash_line();
}

}  // namespace korv
