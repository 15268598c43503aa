#pragma once

#include <array>
#include <string>
#include <string_view>

#include "settings/data_type.hpp"

namespace korv {

/// The bits of `TaskNumber`.
enum class Task {
    standard_diversity = 0x1,
    molecular_diversity = 0x2,
    mismatch = 0x4,
    haplotype_frequencies = 0x8,
    linkage_disequilibrium = 0x10,
    hardy_weinberg = 0x20,
    tajima = 0x40,
    ewens_watterson = 0x80,
    chakraborty = 0x100,
    amova = 0x200,
    pairwise_fst = 0x400,
    distance_matrix = 0x800,  ///< builds each sample's matrix and prints nothing
    allele_codes = 0x1000,    ///< alone: only enters each sample's genotypes into the allele database
    exact_differentiation = 0x2000,
    fu_fs = 0x4000,
    assignment = 0x8000,
    mantel = 0x10000,
};

/// The bits of `ComputeTheta`.
enum class ThetaEstimator {
    homozygosity = 1,
    segregating_sites = 2,
    allele_count = 4,
    pairwise_differences = 8
};

/// The values of `TypeOfTestHW`.
enum class HardyWeinbergLevel { loci = 0, haplotypes = 1, both = 2 };

/// Which analyses a run performs, and how. A member in CamelCase is the key of that name in the settings
/// file, spelled as there. No range is checked: a count may be zero or negative.
struct settings {
    /// Takes the keys from a settings file. A key that the file lacks becomes 0, not its default; only the
    /// keys that begin with "EM" or "Gibbs" then keep their values.
    void read(const std::string& path);

    bool has(Task task) const { return (TaskNumber & static_cast<int>(task)) != 0; }
    bool has(ThetaEstimator estimator) const { return (ComputeTheta & static_cast<int>(estimator)) != 0; }
    void switch_on(Task task) { TaskNumber |= static_cast<int>(task); }
    void switch_off(Task task) { TaskNumber &= ~static_cast<int>(task); }

    /// Whether an analysis is selected that writes a section for each sample.
    bool has_within_sample_task() const;
    bool has_neutrality_test() const;

    /// The task's bit alone selects neither kind of AMOVA.
    bool amova_selected() const { return has(Task::amova) && (HaplAMOVA || LocByLocAMOVA); }

    /// Whether the tables that compare pairs of samples are written.
    bool pairwise_report_selected() const { return has(Task::pairwise_fst) || ComputeDeltaMuSqr; }

    /// Whether the structure analyses make their own distances, in place of the project's matrix.
    bool computes_distances() const { return ComputeDistanceMatrixAMOVA || ComputeConventionalFST; }

    /// Genotypes of unknown gametic phase. All other data consist of known haplotypes.
    bool unphased_genotypes() const { return genotypic_data && !gametic_phase; }

    /// Makes this the current project, and derives the names of its folders and files.
    void make_result_file_names(const std::string& project_path);

    /// The path of a file or folder that lies beside the result document.
    std::string beside_results(std::string_view name) const;

    /// Where the tables of linked loci are saved.
    std::string ld_table_file_name() const { return result_folder + "ld_dis.xl"; }

    /// Where the AMOVA saves its null distributions: the result page's name with .va, .vb, .vc and .vd.
    std::array<std::string, 4> make_null_distrib_names() const;

    // The project: set by the batch driver and the run
    std::string current_project_path;
    std::string settings_path;
    std::string core_folder;       ///< the batch's working folder; with its final separator, or empty
    std::string project_folder;    ///< holds the user's project file; with its final '/', or empty
    std::string result_folder;     ///< the ".res/" folder, with its final '/'
    std::string result_page_name;  ///< the result document
    bool append_flag = true;       ///< continue the result document of an earlier run

    // Copies of the project's profile
    DataType data_type = DataType::frequency;
    bool genotypic_data = false;
    bool gametic_phase = false;

    // General
    int TaskNumber = 0;
    bool XMLOutput = true;
    double DeletionWeight = 1.0;
    double TransitionWeight = 1.0;
    double TranversionWeight = 1.0;
    double AllowedLevelOfMissingData = 0.05;
    bool ComputeSumStatsWithinGroups = false;
    bool InferHaplotypeDefinitionFromDistanceMatrix = false;
    bool EliminateRedondHaplodefs = false;
    bool GameticPhaseIsKnown = false;  ///< older key; the project's profile prevails

    // Diversity
    bool ComputeStandardDiversityIndices = false;
    bool ComputeAllAlleleFreqs = false;
    int DistanceMethod = 0;
    double GammaAValue = 0.0;
    int ComputeTheta = 0;
    bool PrintHaplDistMat = false;  ///< also set by the key PrintPopDistMat
    bool PrintMinSpannNetworkPop = false;

    // Mismatch distribution
    int MismatchDistanceMethod = 0;
    double MismatchGammaAValue = 0.0;
    bool MismatchDemogExp = false;
    bool MismatchSpatialExp = false;
    int MismatchSpatialExpNumParams = 0;
    int NumBootExpDem = 100;

    // Neutrality tests
    bool EwensWattersonHomozygosityTest = false;
    int NumIterationsNeutralityTests = 1000;
    int NumSimulFuTest = 1000;

    // Hardy-Weinberg test
    int HardyWeinbergTestType = 0;  ///< older key
    bool MakeHWExactTest = false;
    int MarkovChainStepsHW = 1000000;
    int MarkovChainDememorisationStepsHW = 100000;
    double PrecisionOnPValueHW = 0.0;
    int SignificanceLevelHW = 2;
    int TypeOfTestHW = 0;  ///< a `HardyWeinbergLevel`

    // Linkage disequilibrium
    int LinkageDisequilibriumTestType = 0;  ///< older key
    bool MakeExactTestLD = false;
    int MarkovChainStepsLD = 100000;  ///< permutations, for genotypes of unknown phase
    int MarkovChainDememorisationStepsLD = 1000;
    double PrecisionOnPValueLD = 0.0;
    double SignificanceLevelLD = 0.05;
    int PrintFlagHistogramLD = 0;  ///< the cells of the significance table: 1 P-values, 2 signs
    int InitialCondEMLD = 2;
    bool ComputeDvalues = false;

    // Haplotype frequencies by expectation-maximisation
    bool ComputeAllHaplotypesEM = false;  ///< also set by the key EMEstimHaplFreqs
    bool ComputeAllSubHaplotypesEM = false;
    bool ComputeAllAllelesEM = false;
    int InitialConditionsEM = 50;
    int MaximumNumOfIterationsEM = 1000;
    bool RecessiveAllelesEM = false;
    bool CompactHaplotypeDataBaseEM = false;
    int NumBootstrapReplicatesEM = 0;
    int NumInitCondBootstrapEM = 10;
    double EpsilonValue = 1e-7;
    double FrequencyThreshold = 1e-5;
    bool EMEstimateInbreedingCoeff = false;
    double EMInbreedingFixedVal = 0.0;
    int EMUseZipper = 0;  ///< only 1 selects the zipper
    int EMWinSize = 1;
    bool EMLociRandOrder = false;
    bool EMInbreedingEachLocus = false;
    bool EMCheckPhenRedundancy = false;
    bool EMCompGamPhaseForAllInitConds = false;
    int EMNumZipRandOrders = 0;

    // Gametic phases by the QPH sampler
    bool GibbsInferGamPhase = false;
    bool GibbsOutputGamPhase = false;
    int GibbsBurnIn = 100000;
    int GibbsSamplingInterval = 500;
    int GibbsNumSamples = 2000;
    double GibbsAlphaInitValue = 0.01;
    double GibbsEpsilonValue = 0.01;
    double GibbsGamma = 0.0;
    int GibbsHetSiteInfluenceZone = 5;
    double GibbsPercentageOfRecSteps = 0.0;

    // AMOVA
    bool HaplAMOVA = false;
    bool LocByLocAMOVA = false;
    bool IncludeIndividualLevel = false;
    bool PopSpecificFST = false;
    bool PopSpecificFIS = false;
    bool TestSignificanceAMOVA = false;  ///< older key
    int NumPermutationsAMOVA = 1000;
    bool KeepNullDistrib = false;
    bool ComputeConventionalFST = false;
    bool ComputeDistanceMatrixAMOVA = true;
    int DistanceMethodAMOVA = 0;
    double GammaAValueAMOVA = 0.0;
    bool PrintDistanceMatrix = false;
    bool PrintMinSpannNetworkGlob = false;

    // Comparisons of pairs of samples
    bool ComputePairwiseFST = false;
    bool TestSignificancePairewiseFST = false;
    int NumPermutationsFST = 100;
    double FSTSignifLevel = 0.05;
    bool Divergencetime = false;
    bool ComputeDeltaMuSqr = false;
    bool PrintFstVals = false;
    bool PrintConcestryCoeff = false;
    bool PrintSlatkinsDist = false;
    bool PrintMissIntermatchs = false;
    bool UnequalPopSizeDiv = false;
    int NumPermMantel = 1000;

    // Exact test of differentiation
    int NumPermutPopDiff = 100000;
    int NumDememoPopDiff = 10000;
    double PrecProbPopDiff = 0.0;
    double SignLevelPopDiff = 0.05;
    bool PrintHistoPopDiff = true;

    // Scan for loci under selection
    bool DetectSelectedLoci = false;
    bool UseHierarchicalIslandModel = false;
    int NumberOfDemesForFDist2 = 100;
    int NumberOfGroupsForFDist2 = 10;
    int NumberOfSimsForFDist2 = 20000;
    bool UseSimFileForFDist2 = false;
    std::string SimFileNameForFDist2;
    double TargetHetLowBound = 0.0;
    double TargetHetHighBound = 1.0;
    double MinDafFreq = 0.0;
    bool IterativeProcForFDist2 = false;

    // Spatial fronts
    bool IsFontKnown = false;
    int NbFrontSegments = 0;
    double SegmentLength = 0.0;
    int NumOfGroups = 1;
    int DiffusionMode = 2;
    int NbFrontPerm = 0;
};

}  // namespace korv
