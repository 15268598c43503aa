#include "batch/heap.hpp"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <sys/mman.h>

namespace korv {

// The heap is stretched once and marked. That takes addresses only: memory is used as they are first written.
void prefer_huge_pages() {
    constexpr int stretch = 512 << 20;
    constexpr std::uintptr_t huge_page = 2 << 20;
    constexpr int default_mmap_max = 65536;

    mallopt(M_TRIM_THRESHOLD, 2 * stretch);
    mallopt(M_MMAP_MAX, 0);
    if (char* const block = static_cast<char*>(std::malloc(stretch))) {
        const std::uintptr_t to_boundary = -reinterpret_cast<std::uintptr_t>(block) % huge_page;
        madvise(block + to_boundary, stretch - huge_page, MADV_HUGEPAGE);
        std::free(block);
    }
    mallopt(M_MMAP_MAX, default_mmap_max);
}

}  // namespace korv
#else
void korv::prefer_huge_pages() {}
#endif
