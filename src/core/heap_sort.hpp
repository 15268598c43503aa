#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>

namespace korv {

/// Sorts a random-access range in ascending order: the first minimum goes in front and the rest is
/// heap-sorted. Use it where the order of equal items is printed, which `std::sort` leaves to the library.
template <typename Range, typename Less = std::less<>>
void heap_sort(Range&& range, Less less = {}) {
    if (std::size(range) < 2) return;
    const auto items = std::begin(range);
    std::iter_swap(items, std::min_element(items, std::end(range), less));

    // The heap is items[1..last]; the children of i are 2i and 2i + 1.
    const auto sift_down = [&](std::ptrdiff_t parent, std::ptrdiff_t last) {
        for (std::ptrdiff_t child = 2 * parent; child <= last; parent = child, child *= 2) {
            if (child < last && less(items[child], items[child + 1])) ++child;
            if (!less(items[parent], items[child])) return;
            std::iter_swap(items + parent, items + child);
        }
    };
    std::ptrdiff_t last = std::ssize(range) - 1;
    for (std::ptrdiff_t parent = last / 2; parent >= 1; --parent) sift_down(parent, last);
    while (last > 1) {
        std::iter_swap(items + 1, items + last);
        sift_down(1, --last);
    }
}

}  // namespace korv
