#pragma once

#include <optional>

#include "phase/qph.hpp"
#include "project/population.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

namespace korv {

/// Estimates and prints the gametic phases of a sample of genotypes, and returns them for the phase files.
/// Fails, saying why, when the settings cannot be used.
std::optional<PhaseEstimate> comp_gam_phase_QPH(const Population& sample, const settings& options,
                                                Document& document);

}  // namespace korv
