#pragma once

#include <cstddef>

/// Put before the definition of a hot function on bit sets. Where the toolchain can, it is compiled twice,
/// and the version with AVX2 and a population-count instruction runs on the processors that have them.
#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__clang__)
#define KORV_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define KORV_WIDE_VECTORS
#endif
