#pragma once

#include <iosfwd>

#include "phase/qph.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

namespace korv {

/// The parameters of the run, the haplotypes of the modal phases, and every individual's modal phase.
void printResults(Document& document, const PhaseEstimate& estimate, const settings& options);

/// The sample's data lines for a project file, with every individual in its modal phase.
void write_modal_phases(std::ostream& file, const PhaseEstimate& estimate);

/// The same with a phase drawn for every individual from those that the chain visited.
void write_drawn_phases(std::ostream& file, const PhaseEstimate& estimate);

}  // namespace korv
