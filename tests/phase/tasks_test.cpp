#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "support/project_texts.hpp"
#include "support/run_project.hpp"

namespace korv {
namespace {

using test::count_occurrences;
using test::number_after;
using test::text_after;
using testing::HasSubstr;
using testing::Not;

std::string project(const std::vector<std::pair<int, std::string>>& samples,
                    const std::string& profile = "DataType=STANDARD\nLocusSeparator=WHITESPACE") {
    std::vector<test::SampleText> texts;
    for (char name = 'p'; const auto& [size, data] : samples)
        texts.push_back({std::string(1, name++), size, data});
    return test::project_of("GenotypicData=1\nGameticPhase=0\n" + profile, texts);
}

// Two haplotypes explain everybody: "9 x<" five times in eight and "10 y" three times.
const std::string coupled = project({{4, "hom 1 9 x<\n9 x<\nhet 3 10 x<\n9 y\nnone 0 9 y\n9 y\n"}});
const std::string em = "TaskNumber=8 InitialConditionsEM=30 MaximumNumOfIterationsEM=1000 ";
const std::string qph = "TaskNumber=8 GibbsInferGamPhase=1 GibbsBurnIn=1000 GibbsSamplingInterval=10 ";

TEST(EmTask, PrintsHaplotypesByNameAndGenotypesAsWritten) {
    const auto run = test::run_project(coupled, em + "ComputeAllHaplotypesEM=1 FrequencyThreshold=0.5");
    // ln(25/64) + 3 ln(30/64)
    EXPECT_NEAR(number_after(run.text, "LogLHood  : "), -3.213064, 1e-6);
    EXPECT_THAT(run.text, HasSubstr("Standard deviations not computed \n\n"
                                    "------------------------------------------\n"
                                    "Maximum-likelihood haplotype frequencies :\n"
                                    "------------------------------------------\n\n"
                                    "Total number of possible haplotypes      :              4\n"
                                    "Minimum frequency to reach for output    :          0.500\n\n"
                                    "---------------------------------------\n"
                                    "    #   Haplotype     Freq.      s.d.\n"
                                    "---------------------------------------\n\n"
                                    "    1     UNKNOWN  0.625000    0.000000\t9 x< \n"
                                    "---------------------------------------\n\n"
                                    "Sum of all 4 haplotype frequencies : 1.000000\n\n"
                                    "Sum of 1 listed frequencies : 0.625000\n\n"));
    EXPECT_THAT(run.text, HasSubstr("Phenotype #    2\n================\n"
                                    " Name\t  Abs. Freq.\t Rel. Freq.\n"
                                    "  het\t      3\t          0.468750\n\n"
                                    "List of genotypes (    2)\n-------------------------\n"
                                    "Gen. #\t  Rel. Freq.\t  Exp. Freq.\t   Hapl. IDs\tHaplotypes\n"
                                    "    1\t    1.000000\t    0.468750\t          -2\t10 y \n"
                                    "     \t            \t            \t           1\t9 x< \n"
                                    "\nGenotypes are undefined for this phenotype...\n"));
}

TEST(EmTask, SettingsSelectTheSections) {
    struct Case {
        std::string keys;
        int zipper, conventional, pairs, loci, phenotypes;
    };
    const std::string haplotypes = "ComputeAllHaplotypesEM=1 ComputeAllSubHaplotypesEM=1 ";
    for (const Case& expected : {
             Case{"ComputeAllAllelesEM=1 EMUseZipper=1", 0, 0, 0, 2, 0},
             Case{haplotypes + "EMUseZipper=2 EMWinSize=0", 0, 1, 1, 0, 2},
             Case{haplotypes + "EMUseZipper=1 EMWinSize=5", 1, 0, 0, 0, 4},
             Case{haplotypes + "EMUseZipper=1 ComputeAllAllelesEM=1 EMCheckPhenRedundancy=1", 1, 1, 1, 2, 4},
         }) {
        SCOPED_TRACE(expected.keys);
        const auto run = test::run_project(coupled, em + expected.keys);
        EXPECT_EQ(count_occurrences(run.text, "Zipper version"), expected.zipper);
        EXPECT_EQ(count_occurrences(run.text, "Conventional EM"), expected.conventional);
        EXPECT_EQ(count_occurrences(run.text, "for the pair of loci( 1 , 2 )"), expected.pairs);
        EXPECT_EQ(count_occurrences(run.text, "for the locus "), expected.loci);
        EXPECT_EQ(count_occurrences(run.text, "Phenotype #"), expected.phenotypes);
    }
}

TEST(EmTask, ZipperPrintsTheWindowItUsed) {
    // `coupled` has two loci, so a wider window holds them both.
    const std::pair<std::string, std::string> cases[] = {
        {"EMWinSize=1", ": 1\nNumber or loci order"},
        {"EMWinSize=2", ": 2\nNumber or loci order"},
        {"EMWinSize=9", ": 2\nEMWinSize reduced from 9 to 2, the number of loci\nNumber or loci order"},
    };
    for (const auto& [keys, lines] : cases) {
        SCOPED_TRACE(keys);
        const auto run = test::run_project(coupled, em + "ComputeAllHaplotypesEM=1 EMUseZipper=1 " + keys);
        EXPECT_THAT(run.text, HasSubstr("\nWindow size for zipper EM                   " + lines));
        EXPECT_THAT(run.text, HasSubstr("Loci within window                          : 1 2 \n"));
    }
}

TEST(EmTask, RefusedBootstrapIsSaidWhereItsDeviationsWouldStand) {
    const std::string conventional = em + "ComputeAllHaplotypesEM=1 ComputeAllSubHaplotypesEM=1 ";
    const std::string negative = "NumBootstrapReplicatesEM must not be negative";
    const std::string not_computed = "Standard deviations not computed \n";
    struct Case {
        std::string keys, before, reason, after;
    };
    for (const Case& expected : {
             Case{conventional + "ComputeAllAllelesEM=1 NumBootstrapReplicatesEM=-1", "Reference: ", negative,
                  not_computed},
             Case{conventional + "NumBootstrapReplicatesEM=10 NumInitCondBootstrapEM=0",
                  "Reference: ", "NumInitCondBootstrapEM must be at least 1", not_computed},
             Case{em + "ComputeAllAllelesEM=1 NumBootstrapReplicatesEM=-1", "(0 bootstrap replicates)\n",
                  negative, "Allele frequencies for the locus 1\n"},
             Case{em + "ComputeAllHaplotypesEM=1 EMUseZipper=1 ComputeAllAllelesEM=1 "
                       "NumBootstrapReplicatesEM=-1",
                  "Conventional EM algorithm", negative, not_computed},
         }) {
        SCOPED_TRACE(expected.keys);
        const auto run = test::run_project(coupled, expected.keys);
        EXPECT_EQ(count_occurrences(run.text, "BOOTSTRAP NOT PERFORMED"), 1);
        EXPECT_THAT(text_after(run.text, expected.before),
                    HasSubstr("\nBOOTSTRAP NOT PERFORMED....\n" + expected.reason + '\n' + expected.after));
        EXPECT_THAT(run.log, HasSubstr(expected.reason));
    }
}

TEST(EmTask, RecessiveAllelesInbreedingAndBootstrapReachTheEstimate) {
    const std::string keys = em + "ComputeAllHaplotypesEM=1 ";
    const auto dominant = test::run_project(project({{100, "a 84 A\nA\nb 16 null\nnull\n"}}),
                                            keys + "RecessiveAllelesEM=1 CompactHaplotypeDataBaseEM=1");
    EXPECT_THAT(dominant.text, HasSubstr("    2     UNKNOWN\t  0.400000  0.000000\tnull \n"));

    const auto inbred = test::run_project(
        project({{100, "a 40 A\nA\nb 20 A\nB\nc 40 B\nB\n"}}),
        keys + "EMEstimateInbreedingCoeff=1 NumBootstrapReplicatesEM=500 NumInitCondBootstrapEM=1");
    EXPECT_NEAR(number_after(inbred.text, "Inbreeding coefficient"), 0.6, 1e-5);
    EXPECT_THAT(inbred.text, HasSubstr("  b\t     20\t          0.200000\n"));
    EXPECT_NEAR(number_after(inbred.text, "UNKNOWN  0.500000"), 0.0354, 0.01);
}

TEST(PhaseTasks, SayWhyNothingWasEstimated) {
    const std::string haplotypes = em + "ComputeAllHaplotypesEM=1 ";
    const std::pair<std::string, std::string> cases[] = {
        {"TaskNumber=8 ComputeAllAllelesEM=1", "InitialConditionsEM must"},
        {"TaskNumber=8 ComputeAllAllelesEM=1 InitialConditionsEM=1", "MaximumNumOfIterationsEM must"},
        {haplotypes + "EMUseZipper=1 EMWinSize=0", "EMWinSize must"},
        {haplotypes + "EMUseZipper=1 EMNumZipRandOrders=-1", "EMNumZipRandOrders must"},
        {haplotypes + "EMEstimateInbreedingCoeff=1 EMInbreedingFixedVal=1", "EMInbreedingFixedVal must"},
        {qph + "GibbsNumSamples=-1 GibbsOutputGamPhase=1", "GibbsNumSamples must"},
    };
    for (const auto& [keys, reason] : cases) {
        const auto run = test::run_project(coupled, keys);
        EXPECT_THAT(run.text, HasSubstr("NOT ESTIMATED....\n" + reason));
        EXPECT_THAT(run.text, Not(HasSubstr("UNKNOWN")));
        EXPECT_THAT(run.log, HasSubstr(reason));
    }

    const std::string forty =
        project({{1, "a 1 " + std::string(40, 'A') + "\n" + std::string(40, 'C') + "\n"}},
                "DataType=DNA\nLocusSeparator=NONE");
    const auto run = test::run_project(forty, haplotypes);
    EXPECT_THAT(run.text, HasSubstr("NOT ESTIMATED"));
    EXPECT_THAT(run.text, Not(HasSubstr("UNKNOWN")));
    EXPECT_THAT(run.log, HasSubstr("too many heterozygous loci"));
}

TEST(QphTask, ReportsTheModalPhases) {
    const auto run =
        test::run_project(project({{21, "a<name_of_14ch 1 A x\nB y\nb 10 A y\nA y\nc 10 B x\nB x\n"}}),
                          qph + "GibbsNumSamples=20 GibbsEpsilonValue=0 GibbsAlphaInitValue=1e-9");
    EXPECT_THAT(run.text, HasSubstr("Num. individuals           : 21\nNum. ambiguous individuals : 1\n"
                                    "Num. loci                  : 2\nNum. polymorphic loci      : 2\n"));
    EXPECT_EQ(count_occurrences(run.text, "]\t          21\t"), 2);
    EXPECT_THAT(run.text, HasSubstr("\n  Indiv. name\tPhase freq.\t[ Hapl. ID]\tConstituant haplotypes\n"
                                    "  ===========\t===========\t==========\t======================\n"
                                    "a<name_of_14ch\t      1.000\t[     1]\t"));
}

TEST(PhaseFiles, ReadBackWithTheSameGenotypes) {
    const std::pair<std::string, std::string> kinds[] = {
        {"DataType=STANDARD\nLocusSeparator=WHITESPACE", " "}, {"DataType=DNA\nLocusSeparator=NONE", ""}};
    for (const auto& [profile, gap] : kinds) {
        const auto line = [&](std::string_view alleles) {
            std::string text;
            for (const char allele : alleles) text += allele + gap;
            return text + '\n';
        };
        const std::string ambiguous = "a 3 " + line("ACG") + line("TTG") + "b 2 " + line("ANC") + line("ACC");
        const std::string plain = "c 2 " + line("ACG") + line("NTG");
        const std::string original = project({{5, ambiguous}, {2, plain}}, profile + "\nMissingData='N'");
        const auto run = test::run_project(original, qph + "GibbsNumSamples=2 GibbsOutputGamPhase=1");
        EXPECT_EQ(run.file("PhaseDistribution/QPH_PhaseDistribution.kvb"),
                  "QPH_Best_Phases.kvp\nQPH_EstimatedPhase#0.kvp\nQPH_EstimatedPhase#1.kvp\n");

        // Once the phase is forgotten, equal genotypes have equal likelihoods.
        const auto likelihoods = [](const std::string& text) {
            const auto analysed = test::run_project(text, em + "ComputeAllHaplotypesEM=1");
            EXPECT_EQ(analysed.status, 0);
            const auto first = text_after(analysed.text, "LogLHood");
            return std::vector{number_after(first, ":"), number_after(first, "LogLHood")};
        };
        for (const std::string name : {"QPH_Best_Phases.kvp", "QPH_EstimatedPhase#1.kvp"}) {
            std::string phased = run.file("PhaseDistribution/" + name);
            EXPECT_THAT(phased, HasSubstr("MissingData='N'"));
            EXPECT_THAT(phased, HasSubstr("SampleSize=5\n"));
            phased.replace(phased.find("GameticPhase=1"), 14, "GameticPhase=0");
            EXPECT_THAT(likelihoods(phased),
                        testing::Pointwise(testing::DoubleNear(1e-5), likelihoods(original)));
        }
    }
}

TEST(PhaseFiles, AnUnwritableOneIsReportedAndNotListed) {
    const auto run = test::run_project(coupled, qph + "GibbsNumSamples=1 GibbsOutputGamPhase=1",
                                       {{"p.res/PhaseDistribution/QPH_Best_Phases.kvp/in_the_way", ""}});
    EXPECT_THAT(run.log, HasSubstr("QPH_Best_Phases.kvp"));
    EXPECT_EQ(run.file("PhaseDistribution/QPH_PhaseDistribution.kvb"), "QPH_EstimatedPhase#0.kvp\n");
}

}  // namespace
}  // namespace korv
