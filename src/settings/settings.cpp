#include "settings/settings.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <variant>

#include "core/conversions.hpp"
#include "core/files.hpp"
#include "core/paths.hpp"
#include "core/text.hpp"

namespace korv {
namespace {

enum class IfAbsent { clear, keep };

struct Key {
    std::string_view name;
    std::variant<bool settings::*, int settings::*, double settings::*, std::string settings::*> field;
    IfAbsent if_absent = IfAbsent::clear;
};

// Where two keys share a field, the later one prevails.
constexpr Key keys[] = {
    {"TaskNumber", &settings::TaskNumber},
    {"XMLOutput", &settings::XMLOutput},
    {"DeletionWeight", &settings::DeletionWeight},
    {"TransitionWeight", &settings::TransitionWeight},
    {"TranversionWeight", &settings::TranversionWeight},
    {"ComputeSumStatsWithinGroups", &settings::ComputeSumStatsWithinGroups},
    {"InferHaplotypeDefinitionFromDistanceMatrix", &settings::InferHaplotypeDefinitionFromDistanceMatrix},
    {"EliminateRedondHaplodefs", &settings::EliminateRedondHaplodefs},
    {"AllowedLevelOfMissingData", &settings::AllowedLevelOfMissingData},
    {"GameticPhaseIsKnown", &settings::GameticPhaseIsKnown},
    {"HardyWeinbergTestType", &settings::HardyWeinbergTestType},
    {"MakeHWExactTest", &settings::MakeHWExactTest},
    {"MarkovChainStepsHW", &settings::MarkovChainStepsHW},
    {"MarkovChainDememorisationStepsHW", &settings::MarkovChainDememorisationStepsHW},
    {"PrecisionOnPValueHW", &settings::PrecisionOnPValueHW},
    {"SignificanceLevelHW", &settings::SignificanceLevelHW},
    {"TypeOfTestHW", &settings::TypeOfTestHW},
    {"LinkageDisequilibriumTestType", &settings::LinkageDisequilibriumTestType},
    {"MakeExactTestLD", &settings::MakeExactTestLD},
    {"MarkovChainStepsLD", &settings::MarkovChainStepsLD},
    {"MarkovChainDememorisationStepsLD", &settings::MarkovChainDememorisationStepsLD},
    {"PrecisionOnPValueLD", &settings::PrecisionOnPValueLD},
    {"SignificanceLevelLD", &settings::SignificanceLevelLD},
    {"PrintFlagHistogramLD", &settings::PrintFlagHistogramLD},
    {"InitialCondEMLD", &settings::InitialCondEMLD},
    {"ComputeDvalues", &settings::ComputeDvalues},
    {"ComputeStandardDiversityIndices", &settings::ComputeStandardDiversityIndices},
    {"ComputeAllAlleleFreqs", &settings::ComputeAllAlleleFreqs},
    {"DistanceMethod", &settings::DistanceMethod},
    {"GammaAValue", &settings::GammaAValue},
    {"PrintHaplDistMat", &settings::PrintHaplDistMat},
    {"ComputeTheta", &settings::ComputeTheta},
    {"PrintPopDistMat", &settings::PrintHaplDistMat, IfAbsent::keep},
    {"MismatchDistanceMethod", &settings::MismatchDistanceMethod},
    {"MismatchDemogExp", &settings::MismatchDemogExp},
    {"MismatchSpatialExp", &settings::MismatchSpatialExp},
    {"MismatchSpatialExpNumParams", &settings::MismatchSpatialExpNumParams},
    {"MismatchGammaAValue", &settings::MismatchGammaAValue},
    {"NumBootExpDem", &settings::NumBootExpDem},
    {"InitialConditionsEM", &settings::InitialConditionsEM},
    {"MaximumNumOfIterationsEM", &settings::MaximumNumOfIterationsEM},
    {"RecessiveAllelesEM", &settings::RecessiveAllelesEM},
    {"CompactHaplotypeDataBaseEM", &settings::CompactHaplotypeDataBaseEM},
    {"NumBootstrapReplicatesEM", &settings::NumBootstrapReplicatesEM},
    {"NumInitCondBootstrapEM", &settings::NumInitCondBootstrapEM},
    {"ComputeAllSubHaplotypesEM", &settings::ComputeAllSubHaplotypesEM},
    {"ComputeAllHaplotypesEM", &settings::ComputeAllHaplotypesEM},
    {"ComputeAllAllelesEM", &settings::ComputeAllAllelesEM},
    {"EpsilonValue", &settings::EpsilonValue},
    {"FrequencyThreshold", &settings::FrequencyThreshold},
    {"ComputeConventionalFST", &settings::ComputeConventionalFST},
    {"IncludeIndividualLevel", &settings::IncludeIndividualLevel},
    {"HaplAMOVA", &settings::HaplAMOVA},
    {"LocByLocAMOVA", &settings::LocByLocAMOVA},
    {"PopSpecificFST", &settings::PopSpecificFST},
    {"PopSpecificFIS", &settings::PopSpecificFIS},
    {"ComputeDistanceMatrixAMOVA", &settings::ComputeDistanceMatrixAMOVA},
    {"DistanceMethodAMOVA", &settings::DistanceMethodAMOVA},
    {"GammaAValueAMOVA", &settings::GammaAValueAMOVA},
    {"PrintDistanceMatrix", &settings::PrintDistanceMatrix},
    {"TestSignificancePairewiseFST", &settings::TestSignificancePairewiseFST},
    {"NumPermutationsFST", &settings::NumPermutationsFST},
    {"Divergencetime", &settings::Divergencetime},
    {"ComputePairwiseFST", &settings::ComputePairwiseFST},
    {"ComputeDeltaMuSqr", &settings::ComputeDeltaMuSqr},
    {"FSTSignifLevel", &settings::FSTSignifLevel},
    {"TestSignificanceAMOVA", &settings::TestSignificanceAMOVA},
    {"NumPermutationsAMOVA", &settings::NumPermutationsAMOVA},
    {"NumPermutPopDiff", &settings::NumPermutPopDiff},
    {"NumDememoPopDiff", &settings::NumDememoPopDiff},
    {"PrecProbPopDiff", &settings::PrecProbPopDiff},
    {"PrintHistoPopDiff", &settings::PrintHistoPopDiff},
    {"SignLevelPopDiff", &settings::SignLevelPopDiff},
    {"DetectSelectedLoci", &settings::DetectSelectedLoci},
    {"UseHierarchicalIslandModel", &settings::UseHierarchicalIslandModel},
    {"NumberOfGroupsForFDist2", &settings::NumberOfGroupsForFDist2},
    {"NumberOfDemesForFDist2", &settings::NumberOfDemesForFDist2},
    {"NumberOfSimsForFDist2", &settings::NumberOfSimsForFDist2},
    {"UseSimFileForFDist2", &settings::UseSimFileForFDist2},
    {"SimFileNameForFDist2", &settings::SimFileNameForFDist2},
    {"TargetHetLowBound", &settings::TargetHetLowBound},
    {"TargetHetHighBound", &settings::TargetHetHighBound},
    {"MinDafFreq", &settings::MinDafFreq},
    {"IterativeProcForFDist2", &settings::IterativeProcForFDist2},
    {"EwensWattersonHomozygosityTest", &settings::EwensWattersonHomozygosityTest},
    {"NumIterationsNeutralityTests", &settings::NumIterationsNeutralityTests},
    {"NumSimulFuTest", &settings::NumSimulFuTest},
    {"NumPermMantel", &settings::NumPermMantel},
    {"IsFontKnown", &settings::IsFontKnown},
    {"NbFrontSegments", &settings::NbFrontSegments},
    {"SegmentLength", &settings::SegmentLength},
    {"NumOfGroups", &settings::NumOfGroups},
    {"DiffusionMode", &settings::DiffusionMode},
    {"NbFrontPerm", &settings::NbFrontPerm},
    {"PrintFstVals", &settings::PrintFstVals},
    {"PrintConcestryCoeff", &settings::PrintConcestryCoeff},
    {"PrintSlatkinsDist", &settings::PrintSlatkinsDist},
    {"PrintMissIntermatchs", &settings::PrintMissIntermatchs},
    {"UnequalPopSizeDiv", &settings::UnequalPopSizeDiv},
    {"PrintMinSpannNetworkPop", &settings::PrintMinSpannNetworkPop},
    {"PrintMinSpannNetworkGlob", &settings::PrintMinSpannNetworkGlob},
    {"KeepNullDistrib", &settings::KeepNullDistrib},
    {"EMEstimHaplFreqs", &settings::ComputeAllHaplotypesEM, IfAbsent::keep},
    {"EMEstimateInbreedingCoeff", &settings::EMEstimateInbreedingCoeff, IfAbsent::keep},
    {"EMInbreedingFixedVal", &settings::EMInbreedingFixedVal, IfAbsent::keep},
    {"EMUseZipper", &settings::EMUseZipper, IfAbsent::keep},
    {"EMWinSize", &settings::EMWinSize, IfAbsent::keep},
    {"EMLociRandOrder", &settings::EMLociRandOrder, IfAbsent::keep},
    {"EMInbreedingEachLocus", &settings::EMInbreedingEachLocus, IfAbsent::keep},
    {"EMCheckPhenRedundancy", &settings::EMCheckPhenRedundancy, IfAbsent::keep},
    {"EMCompGamPhaseForAllInitConds", &settings::EMCompGamPhaseForAllInitConds, IfAbsent::keep},
    {"EMNumZipRandOrders", &settings::EMNumZipRandOrders, IfAbsent::keep},
    {"GibbsInferGamPhase", &settings::GibbsInferGamPhase, IfAbsent::keep},
    {"GibbsBurnIn", &settings::GibbsBurnIn, IfAbsent::keep},
    {"GibbsSamplingInterval", &settings::GibbsSamplingInterval, IfAbsent::keep},
    {"GibbsNumSamples", &settings::GibbsNumSamples, IfAbsent::keep},
    {"GibbsAlphaInitValue", &settings::GibbsAlphaInitValue, IfAbsent::keep},
    {"GibbsEpsilonValue", &settings::GibbsEpsilonValue, IfAbsent::keep},
    {"GibbsGamma", &settings::GibbsGamma, IfAbsent::keep},
    {"GibbsHetSiteInfluenceZone", &settings::GibbsHetSiteInfluenceZone, IfAbsent::keep},
    {"GibbsPercentageOfRecSteps", &settings::GibbsPercentageOfRecSteps, IfAbsent::keep},
    {"GibbsOutputGamPhase", &settings::GibbsOutputGamPhase, IfAbsent::keep},
};

constexpr std::size_t key_count = std::size(keys);

/// The value text of each key; empty for a key that the file lacks.
using Values = std::array<std::string_view, key_count>;

std::optional<std::size_t> find_key(std::string_view name) {
    for (std::size_t i = 0; i < key_count; ++i) {
        if (keys[i].name == name) return i;
    }
    return std::nullopt;
}

/// Offers a decorated line, such as "1. TaskNumber=3", to the keys that it holds. A key that only appears
/// inside a longer one ("DistanceMethod" in "#DistanceMethodAMOVA=2") does not get it.
void offer_to_keys_within(std::string_view line, Values& values) {
    for (std::size_t i = 0; i < key_count; ++i) {
        if (!values[i].empty() || !contains(line, keys[i].name)) continue;
        const auto holds_it = [&](const Key& longer) {
            return longer.name != keys[i].name && contains(longer.name, keys[i].name) &&
                   contains(line, longer.name);
        };
        if (std::ranges::none_of(keys, holds_it)) values[i] = after(line, '=');
    }
}

/// The first line that reads "key=value" gives a key its value. Failing that, the first line that mentions
/// the key and has a value does, unless it is the line of another key.
Values find_values(std::string_view text) {
    Values exact;
    Values mentioned;
    while (!text.empty()) {
        const std::string_view line = pop_line(text);
        if (!contains(line, '=')) continue;
        if (const auto key = find_key(trim(before(line, '=')))) {
            if (exact[*key].empty()) exact[*key] = after(line, '=');
        } else {
            offer_to_keys_within(line, mentioned);
        }
    }
    for (std::size_t i = 0; i < key_count; ++i) {
        if (exact[i].empty()) exact[i] = mentioned[i];
    }
    return exact;
}

void store(std::string_view value, bool& field) {
    field = string_to_int(value) != 0;
}

void store(std::string_view value, int& field) {
    field = string_to_int(value);
}

void store(std::string_view value, double& field) {
    field = std::clamp(string_to_double(value), -largest_input, largest_input);
}

void store(std::string_view value, std::string& field) {
    field = value;
}

}  // namespace

void settings::read(const std::string& path) {
    const std::string text = read_file(path).value_or("");
    const Values values = find_values(text);
    for (std::size_t i = 0; i < key_count; ++i) {
        if (values[i].empty() && keys[i].if_absent == IfAbsent::keep) continue;
        std::visit([&](auto field) { store(values[i], this->*field); }, keys[i].field);
    }
}

bool settings::has_within_sample_task() const {
    return has(Task::standard_diversity) || has(Task::molecular_diversity) || has(Task::mismatch) ||
           has(Task::haplotype_frequencies) || has(Task::linkage_disequilibrium) ||
           has(Task::hardy_weinberg) || has_neutrality_test();
}

bool settings::has_neutrality_test() const {
    return has(Task::tajima) || has(Task::fu_fs) || has(Task::ewens_watterson) || has(Task::chakraborty);
}

void settings::make_result_file_names(const std::string& project_path) {
    const std::string stem = remove_extension(project_path);
    project_folder = keep_directory(project_path);
    result_folder = stem + ".res/";
    result_page_name = stem + ".htm";
    current_project_path = project_path;
}

std::string settings::beside_results(std::string_view name) const {
    return keep_directory(result_page_name).append(name);
}

std::array<std::string, 4> settings::make_null_distrib_names() const {
    const std::string stem = remove_extension(result_page_name);
    return {stem + ".va", stem + ".vb", stem + ".vc", stem + ".vd"};
}

}  // namespace korv
