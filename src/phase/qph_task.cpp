#include "phase/qph_task.hpp"

#include <string_view>

#include "phase/qph_report.hpp"
#include "phase/refusal.hpp"

namespace korv {
namespace {

/// What the first unusable setting would have to be.
std::optional<std::string_view> unmet_requirement(const settings& setup) {
    if (setup.GibbsNumSamples < 0) return "GibbsNumSamples must not be negative";
    if (setup.GibbsAlphaInitValue < 0.0) return "GibbsAlphaInitValue must not be negative";
    if (setup.GibbsEpsilonValue < 0.0) return "GibbsEpsilonValue must not be negative";
    if (setup.GibbsGamma < 0.0) return "GibbsGamma must not be negative";
    return std::nullopt;
}

}  // namespace

std::optional<PhaseEstimate> comp_gam_phase_QPH(const Population& sample, const settings& setup,
                                                Document& document) {
    if (const auto requirement = unmet_requirement(setup)) {
        refuse_setting(document, "PopGenetics::comp_gam_phase_QPH()", "GAMETIC PHASES NOT ESTIMATED....",
                       *requirement);
        return std::nullopt;
    }
    PhaseEstimate estimate = performGibbs(make_genot_sample(sample),
                                          {.alpha = setup.GibbsAlphaInitValue,
                                           .epsilon = setup.GibbsEpsilonValue,
                                           .gamma = setup.GibbsGamma,
                                           .influence_zone = setup.GibbsHetSiteInfluenceZone,
                                           .recombination_rate = setup.GibbsPercentageOfRecSteps},
                                          {setup.GibbsBurnIn, setup.GibbsSamplingInterval, setup.GibbsNumSamples});
    if (setup.GibbsNumSamples > 0) printResults(document, estimate, setup);
    return estimate;
}

}  // namespace korv
