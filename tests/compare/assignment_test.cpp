#include "compare/assignment.hpp"

#include <gmock/gmock.h>

#include <cmath>

#include "compare/projects.hpp"
#include "support/run_project.hpp"
#include "support/string_document.hpp"

namespace korv::test {
namespace {

using testing::DoubleNear;
using testing::HasSubstr;
using testing::Pointwise;

/// The frequencies in A are 0.3 (10), 0.2 (12), 0.4 (14) and 0.1 (missing), the same at every locus.
std::string two_samples(const std::string& profile, int loci) {
    const auto individual = [&](const std::string& head, const std::string& first,
                                const std::string& second) {
        std::string lines[2] = {head, ""};
        for (int locus = 0; locus < loci; ++locus) {
            lines[0] += ' ' + first;
            lines[1] += ' ' + second;
        }
        return lines[0] + '\n' + lines[1] + '\n';
    };
    return microsat_project(profile,
                            {{"A", individual("homo 1", "10", "10") + individual("hetero 1", "10", "12") +
                                       individual("gap 1", "?", "12") + individual("two 2", "14", "14")},
                             {"B", individual("other 3", "12", "12")}});
}

TEST(Assignment, LikelihoodsAreHardyWeinbergProportionsInEitherPhase) {
    for (const std::string& profile : {phased, unphased}) {
        // B has one entry, so an allele that it lacks has the frequency 1 - sqrt(0.95).
        EXPECT_THAT(run_project(two_samples(profile, 1), "TaskNumber=32768").text,
                    HasSubstr("Sample1\n----------\n"
                              "                   1         2\n"
                              "      homo\t    -2.408    -7.352\n"
                              "    hetero\t    -2.120    -2.983\n"
                              "       gap\t    -3.219    -2.983\n"
                              "       two\t    -1.833    -7.352\n\n"));
    }
}

TEST(Assignment, ManyLociDoNotUnderflow) {
    const ProgramRun run = run_project(two_samples(unphased, 2000), "TaskNumber=32768");
    const std::array expected{2000 * std::log(0.09), 4000 * std::log(1 - std::sqrt(0.95))};
    EXPECT_THAT(numbers_after(run.text, "homo\t"), Pointwise(DoubleNear(0.001), expected));
    EXPECT_THAT(run.text, HasSubstr(" -14704.")) << "a value that fills its cell stays apart";
}

TEST(Assignment, RunsOnGroupsAndThenOnSamples) {
    const ProgramRun run =
        run_project(two_samples(unphased, 1) + "[[Structure]]\nNbGroups=1\nGroup={\n\"A\"\n\"B\"\n}\n",
                    "TaskNumber=32769 ComputeSumStatsWithinGroups=1");
    EXPECT_THAT(run.text, HasSubstr("     other\t    -1.386\n"));
    EXPECT_THAT(run.text, HasSubstr("     other\t    -3.219     0.000\n"));
}

TEST(Assignment, ASampleWithoutIndividualsClaimsNobody) {
    TAlleleDB alleles;
    Samples samples;
    TPhenotype& individual = samples.add(std::make_unique<Population>()).phen_db.emplace_back();
    individual.gametes[0].alleles = alleles.add_alleles("a", no_separator);
    individual.gametes[1].alleles = alleles.add_alleles("b", no_separator);
    samples.add(std::make_unique<Population>());
    StringDocument document;
    run_assignment_test(samples, alleles, document);
    EXPECT_THAT(document.str(), HasSubstr("\t    -0.693      N.A.\n"));
}

}  // namespace
}  // namespace korv::test
