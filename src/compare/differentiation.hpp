#pragma once

#include <optional>
#include <span>
#include <vector>

#include "equilibrium/chain_batches.hpp"
#include "project/samples.hpp"

namespace korv {

struct ChainOptions {
    /// At least 20000 steps are planned, in whole batches; none when this is not positive.
    int steps;
    /// Before each batch.
    int dememorisation_steps;
    double precision;
};

/// An entry of a sample: its class, numbered from 0 over all samples, and its count.
struct ClassCount {
    int id;
    int count;
};

using SampleClasses = std::vector<ClassCount>;

/// Individuals by multi-locus genotype when the phase is unknown, otherwise gene copies by haplotype.
/// Haplotypes are told apart by name: identical sequences under two names are two classes.
std::vector<SampleClasses> classify(const Samples& samples);

struct ExactResult {
    /// Absent when no chain was run.
    using Test = std::optional<ChainEstimate>;

    Test global;
    /// For each sample, its tests with the samples before it.
    std::vector<std::vector<Test>> pairs;
    /// Whether the samples of some test had fewer than two classes between them.
    bool not_possible = false;
};

/// The exact tests of differentiation among all samples, of which there are two or more, and between each
/// pair.
ExactResult test_differentiation(std::span<const SampleClasses> samples, const ChainOptions& options);

}  // namespace korv
