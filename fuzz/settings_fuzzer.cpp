// Any bytes as a settings file. Settings that ask for little work are also run, on a generated project.

#include <algorithm>
#include <functional>

#include "generators.hpp"
#include "sandbox.hpp"
#include "settings/settings.hpp"

using namespace korv;
using namespace korv::fuzz;

namespace {

bool asks_for_little(const settings& s) {
    return std::max({s.NumBootExpDem, s.InitialCondEMLD, s.InitialConditionsEM, s.NumBootstrapReplicatesEM,
                     s.NumInitCondBootstrapEM, s.EMNumZipRandOrders, s.GibbsSamplingInterval}) <= 10 &&
           std::max({s.MarkovChainStepsHW, s.MarkovChainStepsLD, s.MarkovChainDememorisationStepsHW,
                     s.MarkovChainDememorisationStepsLD, s.MaximumNumOfIterationsEM, s.NumPermutationsFST,
                     s.NumPermutationsAMOVA, s.NumPermutPopDiff, s.NumDememoPopDiff,
                     s.NumIterationsNeutralityTests, s.NumSimulFuTest, s.NumPermMantel, s.GibbsBurnIn,
                     s.GibbsNumSamples, s.NumberOfSimsForFDist2}) <= 100;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(as_text(data, size));
    if (may_leave_sandbox(text)) return -1;
    // Absent, these keys would keep their large defaults.
    Files files{{"p.kvs", text + "\nGibbsBurnIn=5\nGibbsSamplingInterval=2\nGibbsNumSamples=5\n"}};
    enter_sandbox(files);
    settings options;
    options.read("p.kvs");
    if (!asks_for_little(options)) return 0;

    const std::string hash = std::to_string(std::hash<std::string>()(text));
    Choices choose(hash);
    files["p.kvp"] = generate_project(choose);
    run_and_check(files, {"p.kvp", "p.kvs"});
    return 0;
}
