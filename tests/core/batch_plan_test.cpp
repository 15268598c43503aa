#include "core/batch_plan.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace korv {
namespace {

TEST(BatchPlan, RoundsUpToWholeBatches) {
    const std::pair<int, std::int64_t> cases[] = {{-5, 0},    {0, 0},       {1, 2},
                                                  {100, 110}, {1000, 1023}, {2147483647, 2147488280}};
    for (const auto& [asked, run] : cases) EXPECT_EQ(square_root_batches(asked).count(), run);
}

TEST(BatchPlan, TwoBatchesDeviateByHalfTheirDifferenceAndOneNotAtAll) {
    constexpr std::int64_t hits[] = {10, 30};
    EXPECT_DOUBLE_EQ(deviation_of_batches(hits, 100), 0.1);
    EXPECT_EQ(deviation_of_batches(std::span(hits).first(1), 100), 0.0);
}

}  // namespace
}  // namespace korv
