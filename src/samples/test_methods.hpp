#pragma once

#include <optional>

#include "phase/qph.hpp"
#include "project/population.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

namespace korv {

/// Runs the selected analyses of one sample in their fixed order. Each writes a section of the document and
/// its rows of the batch's tables, and leaves its results in the sample, which must come from `make_sample`.
/// Returns the gametic phases, if they were estimated.
std::optional<PhaseEstimate> test_methods(Population& sample, settings& options, Document& out);

}  // namespace korv
