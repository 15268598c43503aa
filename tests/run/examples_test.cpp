#include <gmock/gmock.h>

#include "support/run_project.hpp"
#include "support/scratch_folder.hpp"

namespace korv::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Of two lines for one key the first counts, so these lines shorten the examples' simulations.
const std::string quick_xml = settings_text(
    "NumBootExpDem=3 NumSimulFuTest=20 NumIterationsNeutralityTests=20 MarkovChainStepsHW=1000 "
    "MarkovChainStepsLD=10 NumBootstrapReplicatesEM=2 InitialConditionsEM=2 GibbsBurnIn=100 "
    "GibbsNumSamples=10 "
    "NumPermutationsAMOVA=10 NumPermutationsFST=10 NumPermutPopDiff=1000 NumDememoPopDiff=1000 "
    "NumPermMantel=10 "
    "NumberOfSimsForFDist2=50");

/// Puts `markup` before every name of a sample, a list, a matrix or a structure, and before some
/// alleles, haplotypes and individuals.
std::string with_markup(std::string project, std::string_view markup) {
    bool in_quotes = false;
    for (std::size_t i = 0; i < project.size(); ++i) {
        if (project[i] != '"') continue;
        in_quotes = !in_quotes;
        // Of the quoted texts, only file names and keywords begin in lower case.
        if (in_quotes && !std::islower(project[i + 1])) project.insert(i + 1, markup);
    }
    for (const std::string_view name : {"A1", "H0", "Pgi-", "M0", "D1_"}) {
        for (auto at = project.rfind(name); at != project.npos; at = project.rfind(name, at)) {
            project.insert(at, markup);
        }
    }
    return project;
}

class Examples : public testing::TestWithParam<std::string> {
protected:
    Examples() { copy_from_repository("examples"); }

    ProgramRun run(const std::string& project, const std::string& settings_file) {
        write_file("p.kvp", project);
        write_file("p.kvs", quick_xml + read_file(settings_file));
        return run_program({"p.kvp", "p.kvs"});
    }

    const ScratchFolder folder;
};

TEST_P(Examples, RunWithoutErrorsUnderTheirOwnSettingsAndTheTemplate) {
    for (const std::string& settings_file : {GetParam() + ".kvs", std::string("all_keys.kvs")}) {
        const auto result = run(read_file(GetParam() + ".kvp"), settings_file);
        EXPECT_EQ(result.status, 0);
        EXPECT_THAT(result.log, Not(HasSubstr("#[ERROR")));
    }
}

// Between them the examples reach every writer, and the harness checks that the XML is well-formed.
TEST_P(Examples, StayWellFormedWithMarkupInTheirNames) {
    const std::string markup = "<&]]>\\";
    const auto result = run(with_markup(read_file(GetParam() + ".kvp"), markup), GetParam() + ".kvs");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.text, HasSubstr(markup));
    EXPECT_THAT(result.tree, Not(HasSubstr("<&")));
}

INSTANTIATE_TEST_SUITE_P(Shipped, Examples,
                         testing::Values("dna", "rflp", "microsat", "standard", "snp", "frequency"),
                         [](const auto& example) { return example.param; });

}  // namespace
}  // namespace korv::test
