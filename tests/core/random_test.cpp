#include "core/random.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "core/errors.hpp"
#include "support/scratch_folder.hpp"

namespace korv {
namespace {

using testing::HasSubstr;

void expect_moments(const std::function<double()>& draw, double mean, double variance) {
    constexpr int draws = 100000;
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < draws; ++i) {
        const double deviation = draw() - mean;
        sum += deviation;
        squares += deviation * deviation;
    }
    EXPECT_NEAR(sum / draws, 0.0, 4.5 * std::sqrt(variance / draws)) << "mean " << mean;
    EXPECT_NEAR(squares / draws, variance, 0.06 * variance) << "mean " << mean;
}

TEST(Ran3, StartsWithThePublishedValuesAndFollowsItsRecurrence) {
    initialize_ran3(-7);
    ran3();
    initialize_ran3(-1);
    std::vector<long> x(500);
    for (long& value : x) value = std::lround(ran3() * 1e9);
    EXPECT_THAT(std::span(x).first(3), testing::ElementsAre(298227348, 715119168, 33021107));
    for (std::size_t n = 55; n < x.size(); ++n)
        ASSERT_EQ(x[n], (x[n - 55] - x[n - 24] + 1000000000) % 1000000000);
}

TEST(Ran3, AClockSeedIsRecordedAndRepeatsTheRun) {
    test::ScratchFolder folder;
    std::ostringstream log;
    MessageRedirection redirection(log);
    initialize_ran3(1);
    const double first = ran3();
    const std::string line = test::read_file("randseed.txt");
    ASSERT_THAT(line, testing::MatchesRegex("Random number generator initialized with lidum=-[0-9]+\n"));
    EXPECT_EQ(log.str(), line);

    initialize_ran3(std::stoi(line.substr(line.find('=') + 1)));
    EXPECT_EQ(ran3(), first);
    EXPECT_THAT(log.str(), HasSubstr("Random generator initialized with seed=-"));

    initialize_ran3(-161803399);
    EXPECT_THAT(log.str(), HasSubstr("given seed is too large"));
    EXPECT_EQ(test::read_file("randseed.txt"), line);
}

TEST(Deviates, HaveTheirMomentsOnBothSidesOfEachChangeOfMethod) {
    initialize_ran3(-3);
    for (const double order : {0.3, 1.0, 2.5, 5.0, 6.0, 6.7, 200.0}) {
        expect_moments([=] { return gamma_deviate(order); }, order, order);
    }
    for (const double mean : {0.2, 1.0, 11.9, 12.0, 5000.0})
        expect_moments([=] { return poidev(mean); }, mean, mean);
    for (const double p : {0.3, 0.95}) {
        expect_moments([=] { return geometric_deviate(p); }, p / (1 - p), p / ((1 - p) * (1 - p)));
    }
    expect_moments([] { return rand_int(10); }, 4.5, 8.25);
}

TEST(Deviates, EndOnDegenerateParameters) {
    for (const double none : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(gamma_deviate(none), 0.0);
        EXPECT_EQ(poidev(none), 0);
        EXPECT_EQ(geometric_deviate(none), 0);
    }
    EXPECT_EQ(geometric_deviate(1.0), 0);
    EXPECT_GT(geometric_deviate(1.0 - 1e-15), 0);
    EXPECT_GT(poidev(1e300), 0);
    EXPECT_GT(gamma_deviate(1e300), 0.0);
}

TEST(RandomPermutation, MakesAllOrdersEquallyLikely) {
    initialize_ran3(-5);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 24000; ++i) {
        std::vector<int> items = {0, 1, 2, 3};
        random_permutation(items);
        ++seen[items];
    }
    EXPECT_EQ(seen.size(), 24u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 130);
}

}  // namespace
}  // namespace korv
