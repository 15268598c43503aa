#pragma once

#include <vector>

#include "phase/qph_chain.hpp"
#include "phase/qph_sample.hpp"

namespace korv {

/// How long the chain runs, in updates of one individual.
struct QphSchedule {
    int burn_in = 0;
    int sampling_interval = 1;
    int num_samples = 0;
};

struct SampledPhase {
    Phase phase;
    /// The samples of the chain that showed it.
    int count;
};

/// The distinct phases of one individual. The first is the modal one.
using PhaseList = std::vector<SampledPhase>;

struct PhaseEstimate {
    TGenotSample sample;
    int num_ambiguous = 0;
    /// For each individual. Empty when there were phases to estimate but no sample was taken.
    std::vector<PhaseList> phases;
};

/// Runs the QPH sampler and tallies the phases that it visits.
PhaseEstimate performGibbs(TGenotSample sample, const QphParameters& parameters, const QphSchedule& schedule);

/// One of the phases, drawn in proportion to their counts.
const Phase& drawPhase(const PhaseList& phases);

}  // namespace korv
