#include "core/heap_sort.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.hpp"

namespace korv {
namespace {

TEST(HeapSort, SortsEverySize) {
    initialize_ran3(-1);
    for (int size = 0; size < 40; ++size) {
        std::vector<int> items(size);
        fill_random_indexes(items);
        std::vector<int> expected = items;
        std::ranges::sort(expected);
        heap_sort(items);
        ASSERT_EQ(items, expected);
    }
}

// Traced by hand: among equals nothing sifts, so the root and the last item swap in turn.
TEST(HeapSort, KeepsItsOrderOfTies) {
    std::string items = "abcde";
    heap_sort(items, [](char, char) { return false; });
    EXPECT_EQ(items, "acdeb");
}

}  // namespace
}  // namespace korv
