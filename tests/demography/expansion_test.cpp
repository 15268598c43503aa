#include "demography/expansion.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/random.hpp"
#include "settings/summary_files.hpp"
#include "support/project_texts.hpp"
#include "support/run_project.hpp"
#include "support/scratch_folder.hpp"
#include "support/string_document.hpp"

namespace korv {
namespace {

using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

std::string six_decimals(std::initializer_list<double> values) {
    std::string fields;
    for (const double value : values) fields += '\t' + fixed_text(value, 6);
    return fields;
}

class ExpansionSection : public testing::Test {
protected:
    ExpansionSection() {
        initialize_ran3(-11);
        sample.name = "A&B";
        sample.sample_size = 10;
        sample.num_polymorphic_loci = 9;
        options.current_project_path = "p.kvp";
        options.MismatchDemogExp = options.MismatchSpatialExp = true;
        options.MismatchSpatialExpNumParams = 2;
        options.NumBootExpDem = 0;
    }

    std::string run(Form form = Form::html, std::vector<std::int64_t> counts = {5, 10, 15, 10, 5}) {
        test::StringDocument document(form);
        fit_expansion_models(sample, describe_mismatch(std::move(counts)), "Method", std::nullopt, options,
                             document);
        return document.str();
    }

    test::ScratchFolder folder;
    PopGenetics sample;
    settings options;
};

TEST_F(ExpansionSection, WithoutReplicatesEachFitEndsInItsTable) {
    options.NumBootExpDem = -5;
    const std::string text = run();
    const ExpansionFit& sudden = sample.results.demographic_fit.value();
    EXPECT_THAT(text, testing::StartsWith(
                          "\n\nParameters estimated by least squares under the sudden expansion model\n"
                          "\nTau                                 :        " +
                          fixed_text(sudden.tau, 3) + "\nTheta0                              : "));
    EXPECT_THAT(text, ContainsRegex("\n-{41}\n        #Diff     Observed    Model Freq.\n-{41}\n"
                                    "          0.0          5.0 +[0-9.]+\n"));
    EXPECT_THAT(text, ContainsRegex("\n          5.0          0.0 +[0-9.]+\n-{43}\n$"));
    EXPECT_LT(text.find("different deme size"), text.find("constant deme size"));
    EXPECT_NEAR(sudden.tau, 2.2, 0.3);
    EXPECT_DOUBLE_EQ(sudden.raggedness, 125.0 / (45 * 45));
    EXPECT_FALSE(sudden.bootstrap);
    EXPECT_EQ(sample.results.spatial_fit->theta0, sample.results.spatial_fit->theta1);
}

TEST_F(ExpansionSection, TheNumberOfParametersSelectsTheSpatialForms) {
    options.MismatchDemogExp = false;
    options.NumBootExpDem = 3;
    for (const int forms : {0, 2, 3, 4, 5}) {
        options.MismatchSpatialExpNumParams = forms;
        const std::string text = run();
        const bool constant = forms == 2 || forms == 3;
        EXPECT_EQ(test::count_occurrences(text, "different deme size"), forms == 2 || forms == 4);
        EXPECT_EQ(test::count_occurrences(text, "constant deme size"), constant);
        EXPECT_EQ(test::count_occurrences(text, "Test of goodness-of-fit"), constant);
        EXPECT_EQ(sample.results.spatial_fit.has_value(), constant || forms == 4);
    }
    const std::string table = test::read_file("glob_res.xl");
    EXPECT_THAT(table, testing::StartsWith("Data file\tTau\t"));
    EXPECT_EQ(test::count_occurrences(table, "\n"), 1);
}

TEST_F(ExpansionSection, BootstrapTablesStandInSectionsOfTheXmlFormOnly) {
    options.NumBootExpDem = 20;
    options.MismatchSpatialExpNumParams = 3;
    EXPECT_THAT(run(Form::html), Not(HasSubstr("<")));

    const std::string text = run(Form::xml);
    for (const std::string model : {"mismatchDemogExp", "mismatchSpatialExp"}) {
        for (const char* suffix : {"", "CI_0.010000", "CI_0.050000", "CI_0.100000"}) {
            EXPECT_THAT(text, HasSubstr("<" + model + suffix + " pop=\"A&amp;B\""));
            EXPECT_THAT(text, HasSubstr("</" + model + suffix + ">"));
        }
    }
    EXPECT_EQ(test::count_occurrences(text, "alpha=\t0.050\nBased on 20 replicates\n\n"), 2);
    EXPECT_EQ(test::count_occurrences(text, "\n          4.0          5.0"), 8);
    EXPECT_EQ(test::count_occurrences(text, "\n          5.0          0.0"), 2);
    EXPECT_THAT(text, ContainsRegex("\n {19}Theta0:[ 0-9.]{64} {15}\n {19}Theta1:[ 0-9.]{64}\n"
                                    "Mean No. of pairwise diff. {11}2.000[ 0-9.]{48}\n"
                                    " {11}No. pol. sites: {15}9[ 0-9]{32}[ 0-9.]{16}\n"));
    EXPECT_THAT(text, ContainsRegex("\n {24}M:[ 0-9.]{64} {15}\n {20}Theta:"));

    const ExpansionTest& test = sample.results.demographic_fit->bootstrap.value();
    EXPECT_THAT(text, HasSubstr("P(Sim. Ssd >= Obs. Ssd): " + fixed_text(test.ssd_p, 8)));
    EXPECT_TRUE(std::ranges::is_sorted(test.tau_percentiles));
    EXPECT_GT(sample.results.spatial_fit->bootstrap->M_percentiles[0], 0.0);
}

TEST_F(ExpansionSection, DifferencesBeyondTheSimulatedSitesKeepTheirRows) {
    options.NumBootExpDem = 2;
    options.MismatchSpatialExp = false;
    std::vector<std::int64_t> counts(604);
    counts[1] = 20, counts[603] = 25;
    EXPECT_THAT(run(Form::html, counts), HasSubstr("\n        603.0         25.0          0.0          0.0"));
    EXPECT_FALSE(std::filesystem::exists("glob_res.xl"));
}

TEST_F(ExpansionSection, WithoutVarianceNothingIsEstimated) {
    run();
    const std::string notice =
        "\n\n    The variance of the mismatch distribution is to small,\n"
        "    no demographic parameters can be estimated.";
    EXPECT_EQ(run(Form::html, {0, 0, 45}), notice + notice);
    EXPECT_FALSE(sample.results.demographic_fit);
    EXPECT_FALSE(sample.results.spatial_fit);
}

TEST_F(ExpansionSection, BatchRowsFollowTheirHeaders) {
    initialize_korvanel_global_objects({"", {"_MISMATCH_"}});
    options.MismatchSpatialExpNumParams = 4;
    run();
    const ExpansionFit sudden = *sample.results.demographic_fit;
    const ExpansionFit two = *sample.results.spatial_fit;
    options.MismatchDemogExp = false;
    options.MismatchSpatialExpNumParams = 3;
    run();
    const ExpansionFit constant = *sample.results.spatial_fit;
    close_global_streams();

    const std::string names = "\"p.kvp\"\t\"A&B\"";
    const std::string start = names + "\tMethod\tnone\t2.000000\t1.363636";
    const std::string counts = "\t5\t10\t15\t10\t5\n";
    EXPECT_THAT(test::read_file("mismatch.sum"),
                EndsWith("class\n" + start + six_decimals({sudden.theta0, sudden.tau, sudden.theta1}) +
                         counts + start + "\tN.A.\tN.A.\tN.A." + counts));
    EXPECT_THAT(
        test::read_file("mismatch_sp3.sum"),
        EndsWith("class\n" + start + six_decimals({constant.tau, constant.theta1, constant.M}) + counts));
    EXPECT_THAT(
        test::read_file("mismatch_sp4.sum"),
        EndsWith("class\n" + start + six_decimals({two.theta0, two.tau, two.theta1, two.M}) + counts));
    EXPECT_EQ(test::read_file("only_mismatch_sp.txt"),
              "Mismatch distributions\n" + names + counts + names + counts);
}

TEST(ExpansionRun, SequenceDataAreFittedAndStandardDataAreNot) {
    for (const std::string type : {"DNA", "RFLP", "STANDARD"}) {
        const std::string haplotypes = type == "DNA" ? "a 3 AAAAAA\nb 2 AACCAA\nc 2 CAACCA\nd 1 CAAAAC\n"
                                                     : "a 3 000000\nb 2 001100\nc 2 100110\nd 1 100001\n";
        const auto run = test::run_project(
            test::project_of("GenotypicData=0\nLocusSeparator=NONE\nDataType=" + type,
                             {{"s", 8, haplotypes}}),
            "TaskNumber=4 MismatchDemogExp=1 MismatchSpatialExp=1 MismatchSpatialExpNumParams=2 "
            "NumBootExpDem=10");
        const bool fitted = type != "STANDARD";
        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.text, HasSubstr("Mismatch observed mean"));
        EXPECT_EQ(test::count_occurrences(run.text, "No. pol. sites:               5"), fitted ? 6 : 0)
            << type;
        EXPECT_EQ(run.has_file("glob_res.xl"), fitted);
    }
}

}  // namespace
}  // namespace korv
