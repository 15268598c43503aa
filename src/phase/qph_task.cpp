#include "phase/qph_task.hpp"

#include <string_view>

#include "phase/qph_report.hpp"
#include "phase/refusal.hpp"

namespace korv {
namespace {

/// What the first unusable setting would have to be.
std::optional<std::string_view> unmet_requirement(const settings& options) {
    if (options.GibbsNumSamples < 0) return "GibbsNumSamples must not be negative";
    if (options.GibbsAlphaInitValue < 0.0) return "GibbsAlphaInitValue must not be negative";
    if (options.GibbsEpsilonValue < 0.0) return "GibbsEpsilonValue must not be negative";
    if (options.GibbsGamma < 0.0) return "GibbsGamma must not be negative";
    return std::nullopt;
}

}  // namespace

std::optional<PhaseEstimate> comp_gam_phase_QPH(const Population& sample, const settings& options,
                                                Document& document) {
    if (const auto requirement = unmet_requirement(options)) {
        refuse_setting(document, "PopGenetics::comp_gam_phase_QPH()", "GAMETIC PHASES NOT ESTIMATED....",
                       *requirement);
        return std::nullopt;
    }
    PhaseEstimate estimate =
        performGibbs(make_genot_sample(sample),
                     {.alpha = options.GibbsAlphaInitValue,
                      .epsilon = options.GibbsEpsilonValue,
                      .gamma = options.GibbsGamma,
                      .influence_zone = options.GibbsHetSiteInfluenceZone,
                      .recombination_rate = options.GibbsPercentageOfRecSteps},
                     {options.GibbsBurnIn, options.GibbsSamplingInterval, options.GibbsNumSamples});
    if (options.GibbsNumSamples > 0) printResults(document, estimate, options);
    return estimate;
}

}  // namespace korv
