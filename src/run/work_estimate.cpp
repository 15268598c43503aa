#include "run/work_estimate.hpp"

#include <algorithm>
#include <cmath>

#include "core/progress.hpp"

namespace korv {
namespace {

double pairs_of(double count) {
    return count * (count - 1.0) / 2.0;
}

double permutation_load(double permutations) {
    return permutations / permutations_per_work_unit;
}

/// The starting points of all runs of the EM algorithm.
double em_starts(double loci, const settings& options) {
    const double starts = options.InitialConditionsEM;
    const double with_bootstrap =
        starts + 1.0 * options.NumBootstrapReplicatesEM * options.NumInitCondBootstrapEM;
    const bool zipper = options.ComputeAllHaplotypesEM && options.EMUseZipper == 1;
    double total = options.ComputeAllAllelesEM ? loci * with_bootstrap : 0.0;
    if (zipper) {
        const double windows = std::ceil(loci / std::max(options.EMWinSize, 1));
        total += windows * std::max(options.EMNumZipRandOrders, 1) * starts;
    }
    if (options.ComputeAllHaplotypesEM && (!zipper || options.ComputeAllAllelesEM))
        total += (1.0 + (options.ComputeAllSubHaplotypesEM ? pairs_of(loci) : 0.0)) * with_bootstrap;
    return total;
}

double phase_estimation_load(double loci, const settings& options) {
    const double sampler = options.GibbsBurnIn / 5 + 30.0 * options.GibbsNumSamples;
    return work_per_em_start * em_starts(loci, options) + (options.GibbsInferGamPhase ? sampler : 0.0);
}

double hardy_weinberg_load(double num_loci, const settings& options) {
    using enum HardyWeinbergLevel;
    const HardyWeinbergLevel level{options.TypeOfTestHW};
    const auto load = [&](double tests) { return std::trunc(tests * options.MarkovChainStepsHW / 1000.0); };
    return (level != loci ? load(1.0) : 0.0) + (level == loci || level == both ? load(num_loci) : 0.0);
}

double estimate_task_load(const Population& sample, const settings& options) {
    const double loci = sample.get_num_loci();
    const bool unphased = sample.profile.unphased_genotypes();
    double load = 0.0;
    if (options.has(Task::haplotype_frequencies) && unphased) load += phase_estimation_load(loci, options);
    if (options.has(Task::mismatch) && !unphased && sample.profile.sequence_data()) {
        load += 1.0 * options.NumBootExpDem * (options.MismatchDemogExp + options.MismatchSpatialExp);
    }
    if (options.has(Task::linkage_disequilibrium) && options.MakeExactTestLD) {
        const double steps = options.MarkovChainStepsLD;
        load += pairs_of(loci) * (unphased ? work_per_em_start * options.InitialCondEMLD * (steps + 1.0)
                                           : work_per_chain_step * steps);
    }
    if (options.has(Task::hardy_weinberg) && options.MakeHWExactTest)
        load += hardy_weinberg_load(loci, options);
    if (options.has(Task::pairwise_fst)) load += permutation_load(options.NumPermutationsFST);
    if (options.has(Task::ewens_watterson)) load += 0.01 * options.NumIterationsNeutralityTests;
    if (options.has(Task::fu_fs)) load += 0.02 * options.NumSimulFuTest;
    if (options.has(Task::tajima)) load += 0.02 * options.NumSimulFuTest;
    return load;
}

/// The tasks that work on all samples together.
double structure_load(int num_samples, double loci, const settings& options) {
    const double pairs = pairs_of(num_samples);
    double load = 0.0;
    if (options.has(Task::amova)) {
        const double single_loci = options.LocByLocAMOVA ? loci : 0.0;
        const double tests = options.IncludeIndividualLevel ? 4.0 : 3.0;
        load += (options.HaplAMOVA + single_loci) * tests * permutation_load(options.NumPermutationsAMOVA);
        // Each locus is analysed once, and has its share in the bootstrap over loci.
        load += 2.0 * single_loci;
    }
    if (options.has(Task::pairwise_fst)) load += pairs * permutation_load(options.NumPermutationsFST);
    if (options.has(Task::exact_differentiation)) {
        load += (pairs + 1.0) * options.NumPermutPopDiff * (options.NumPermutPopDiff < 20000 ? 0.002 : 0.001);
    }
    if (options.has(Task::mantel)) load += permutation_load(options.NumPermMantel);
    return load;
}

}  // namespace

double estimate_work(const Samples& samples, int num_groups, const settings& options) {
    if (samples.empty()) return 0.0;
    const Population& first = samples[0];
    double work = structure_load(samples.size(), first.get_num_loci(), options);
    for (const Population& sample : samples) work += estimate_task_load(sample, options);
    if (options.ComputeSumStatsWithinGroups && num_groups > 0) {
        work += structure_load(num_groups, first.get_num_loci(), options) +
                num_groups * estimate_task_load(first, options);
    }
    if (options.DetectSelectedLoci)
        work += work_per_scan_simulation * options.NumberOfSimsForFDist2 + 3.0 * first.allele_db->num_loci();
    return work;
}

}  // namespace korv
