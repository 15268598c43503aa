#pragma once

// The files of the simulations: their parameters, their records and the projects made of them.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "selection/locus_statistics.hpp"

namespace korv {

/// What is to be simulated.
struct ScanPlan {
    bool hierarchical = false;
    double FST = 0.0;
    double FCT = 0.0;
    int simulations = 0;
    int groups = 0;
    int demes = 0;  ///< per group
    /// Whether the outcome is simulated projects in place of a test.
    bool simulation_only = false;
    int files = 1;
    int loci_per_file = 0;
};

/// A locus as the test sees it.
struct ScanRecord {
    double heterozygosity;
    double FST;
    double FCT;
};

/// Turns the plan into that of a parameter file.
void read_parameters(std::string_view text, ScanPlan& plan);

void write_simulation_header(std::ostream& out, const ScanPlan& plan);
void write_simulation(std::ostream& out, bool hierarchical, const LocusStatistics& locus,
                      std::optional<double> target_heterozygosity, int mutations);

/// The records up to the first line that is not all numbers. Fails when the finite model is offered the file
/// of a hierarchical one, whose columns it would mistake.
std::optional<std::vector<ScanRecord>> read_simulations(std::string_view text, bool hierarchical);

/// Gathers simulated loci into a project with the samples and the structure of the observed one.
class SimulatedProject {
public:
    SimulatedProject(const Project& observed, std::span<const Population* const> demes);

    /// Haploid gene copies are ordered by allele within their sample, so their loci look linked.
    void add_locus(std::span<const int> states);

    void write(const std::string& path) const;

private:
    void start_samples();

    const Project& observed_;
    std::span<const Population* const> demes_;
    ProfileSettings profile_;
    Samples samples_;
};

}  // namespace korv
