#pragma once

#include <optional>
#include <span>

#include "phase/qph.hpp"
#include "project/project.hpp"

namespace korv {

/// Fills the folder "PhaseDistribution" beside the result document with projects of known phase: one with the
/// modal phases and `GibbsNumSamples` with drawn ones, and lists those that could be written in a batch file.
/// `estimates` holds one element for each sample; a sample without an estimate gets an empty data block.
void write_phase_files(const Project& project, std::span<const std::optional<PhaseEstimate>> estimates);

}  // namespace korv
