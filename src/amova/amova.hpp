#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "amova/design.hpp"
#include "amova/layout.hpp"
#include "amova/pair_sums.hpp"
#include "amova/permutation_tally.hpp"
#include "amova/variance_components.hpp"

namespace korv {

/// What a permutation test does besides counting.
struct TestOptions {
    bool keep_values = false;
    bool keep_groupings = false;
    bool test_population_FIS = false;
    /// Called once for each unit of work of the progress line.
    std::function<void()> on_progress;
};

/// The permutation test of one variance component.
struct ComponentTest {
    PermutationTally tally;
    /// The permuted components, in the order drawn.
    std::vector<double> values;
    /// Among groups only: for each value, the numbers of all populations, group after group.
    std::vector<int> groupings;
    /// Among individuals only: for each population, P(permuted FIS >= observed FIS).
    std::vector<double> population_FIS_p_values;
};

/// The analysis of molecular variance of one data set. It prints nothing.
class Amova {
public:
    /// Analyses the observed data, or fails when a population is empty or a level has no degree of freedom.
    /// The layout's haplotypes must be rows of `distances`, and a design with individuals takes paired copies
    /// only. The design, the layout and the viewed matrix must outlive the analysis.
    static std::optional<Amova> analyse(const AmovaDesign& design, const AmovaLayout& layout,
                                        DistanceView distances);

    const AmovaDesign& design() const { return *design_; }
    const amova_results& results() const { return results_; }

    /// FST with each population's own diversity in place of the mean one; their size-weighted mean is FST.
    std::vector<double> population_FST() const;

    /// The FIS of each population by itself; none for a population without variation.
    std::vector<std::optional<double>> population_FIS() const;

    /// Tests the component of one level. Components are compared, not the indices formed from them.
    ComponentTest test(Level level, const BatchPlan& plan, const TestOptions& options = {}) const;

private:
    struct PopulationSums {
        std::vector<HaplotypeCount> counts;
        double size;
        /// The sums of squared deviations within the population and within its individuals.
        double ssd;
        double individuals_ssd;

        /// The FIS that the population would have with this sum within individuals.
        std::optional<double> FIS(double ssd_within_individuals) const;
    };

    Amova(const AmovaDesign& design, const AmovaLayout& layout, DistanceView distances);

    void sum_populations();
    void sum_groups();
    bool well_defined() const;

    /// Runs a test; `permute` makes one permutation and writes the sums that it changes into the hierarchy.
    ComponentTest run_permutation_test(Level level, const BatchPlan& plan, const TestOptions& options,
                                       const std::function<void(Hierarchy&)>& permute) const;
    ComponentTest test_by_mixing(Level level, const BatchPlan& plan, const TestOptions& options) const;
    ComponentTest test_by_pairing_all(const BatchPlan& plan, const TestOptions& options) const;
    ComponentTest test_by_pairing_within(const BatchPlan& plan, const TestOptions& options) const;
    ComponentTest test_by_regrouping(const BatchPlan& plan, const TestOptions& options) const;

    const AmovaDesign* design_;
    const AmovaLayout* layout_;
    DistanceView distances_;
    std::vector<PopulationSums> populations_;
    Hierarchy hierarchy_;
    amova_results results_;
};

}  // namespace korv
