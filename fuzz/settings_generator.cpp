#include <iterator>
#include <sstream>
#include <vector>

#include "generators.hpp"

namespace korv::fuzz {
namespace {

struct Family {
    const char* keys;
    const char* usual_values;
    const char* absurd_values;
};

// Counts of work are never huge: asking for much is no fault, and would only stall the fuzzer.
constexpr Family families[] = {
    {"XMLOutput", "1 1 1 0", "0"},
    {"MakeHWExactTest MakeExactTestLD ComputeDvalues ComputeStandardDiversityIndices ComputeAllAlleleFreqs "
     "PrintHaplDistMat MismatchDemogExp MismatchSpatialExp ComputeAllSubHaplotypesEM ComputeAllHaplotypesEM "
     "ComputeAllAllelesEM CompactHaplotypeDataBaseEM IncludeIndividualLevel HaplAMOVA LocByLocAMOVA "
     "PopSpecificFST "
     "PopSpecificFIS ComputeDistanceMatrixAMOVA PrintDistanceMatrix TestSignificancePairewiseFST "
     "Divergencetime "
     "ComputePairwiseFST ComputeDeltaMuSqr PrintHistoPopDiff UseHierarchicalIslandModel "
     "EwensWattersonHomozygosityTest PrintFstVals PrintConcestryCoeff PrintSlatkinsDist PrintMissIntermatchs "
     "UnequalPopSizeDiv PrintMinSpannNetworkPop PrintMinSpannNetworkGlob GibbsOutputGamPhase",
     "1 1 0", "-1"},
    {"ComputeSumStatsWithinGroups InferHaplotypeDefinitionFromDistanceMatrix EliminateRedondHaplodefs "
     "RecessiveAllelesEM ComputeConventionalFST DetectSelectedLoci IterativeProcForFDist2 "
     "EMEstimateInbreedingCoeff EMUseZipper EMLociRandOrder EMInbreedingEachLocus EMCheckPhenRedundancy "
     "EMCompGamPhaseForAllInitConds GibbsInferGamPhase",
     "1 0 0 0", "2"},
    {"TypeOfTestHW PrintFlagHistogramLD SignificanceLevelHW EMWinSize GibbsHetSiteInfluenceZone", "0 1 2 3",
     "-1 2147483647 -2147483647"},
    {"DistanceMethod MismatchDistanceMethod DistanceMethodAMOVA", "0 0 0 1 1 2 3 4 5 6 7 8",
     "-1 99 2147483647"},
    {"ComputeTheta", "15 15 0 1 6", "-1"},
    {"MismatchSpatialExpNumParams", "3 4", "0 -1 2147483647"},
    {"NumBootExpDem InitialCondEMLD InitialConditionsEM NumBootstrapReplicatesEM NumInitCondBootstrapEM "
     "EMNumZipRandOrders GibbsSamplingInterval",
     "0 1 2 3", "-1 -2147483647"},
    {"MarkovChainStepsHW MarkovChainStepsLD MarkovChainDememorisationStepsHW "
     "MarkovChainDememorisationStepsLD "
     "MaximumNumOfIterationsEM NumPermutationsFST NumPermutationsAMOVA NumPermutPopDiff NumDememoPopDiff "
     "NumIterationsNeutralityTests NumSimulFuTest NumPermMantel GibbsBurnIn GibbsNumSamples "
     "NumberOfSimsForFDist2",
     "2 10 21", "0 1 -1 -2147483647"},
    {"NumberOfDemesForFDist2 NumberOfGroupsForFDist2", "3 10", "0 1 2 -1 2147483647"},
    {"DeletionWeight TransitionWeight TranversionWeight TargetHetHighBound", "1",
     "0 0 -1 0.3 1e-300 1e9 1e308"},
    {"GammaAValue GammaAValueAMOVA GibbsGamma GibbsPercentageOfRecSteps "
     "EMInbreedingFixedVal "
     "PrecisionOnPValueHW PrecisionOnPValueLD PrecProbPopDiff TargetHetLowBound MinDafFreq",
     "0 0 0.3", "1 -1 100 0.001 1e-300 1e308"},
    // A small shape gives mismatch distributions of up to a million classes, which are slow to fit.
    {"MismatchGammaAValue", "0 0 2", "-1 100 1e-300 1e308"},
    {"AllowedLevelOfMissingData", "0.05 0.5 1", "0 -1 1e308"},
    {"SignificanceLevelLD FSTSignifLevel SignLevelPopDiff GibbsAlphaInitValue GibbsEpsilonValue EpsilonValue "
     "FrequencyThreshold",
     "0.05 1e-5", "0 1 -1 1e-300 1e308"},
};

std::vector<std::string> words_of(const char* text) {
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), {}};
}

}  // namespace

std::string generate_settings(Choices& choose) {
    constexpr int task_bits = 17;
    const int task_rarity = choose.among({1, 2, 2, 4});
    int tasks = 0;
    for (int bit = 0; bit < task_bits; ++bit) tasks |= choose.one_in(task_rarity) << bit;
    std::string text = "TaskNumber=" + std::to_string(tasks) + '\n';

    const int absurdity = choose.among({0, 0, 1, 4});  // in sixteenths
    for (const Family& family : families) {
        const auto usual = words_of(family.usual_values);
        const auto absurd = words_of(family.absurd_values);
        for (const std::string& key : words_of(family.keys)) {
            const auto& values = choose.below(16) < absurdity ? absurd : usual;
            text += key + '=' + values[choose.below(std::ssize(values))] + '\n';
        }
    }
    return text;
}

std::string all_summary_tables() {
    return "\n_GENE_DIVERSITY_\n_NUCLEOTIDE_COMPOSITION_\n_MOLECULAR_DIVERSITY_\n_MISMATCH_\n_THETA_\n"
           "_LINKAGE_DISEQUILIBRIUM_\n_HARDY_WEINBERG_\n_TAJIMA_\n_FU_FS_\n_EWENS_WATTERSON_\n_CHAKRABORTY_\n"
           "_PAIRWISE_DIST_\n_AMOVA_RES_\n_DETECT_SELECTION_\n_ALLELE_FREQS_\n";
}

}  // namespace korv::fuzz
