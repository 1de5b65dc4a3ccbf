#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>

// Sixteen bytes of `bytes` from `at` on, wherever they lie in memory: every x86-64 processor
// compares them at once, as the scans over a table's bytes do.
inline __m128i LoadBlock(std::string_view bytes, std::size_t at) {
  __m128i block;
  std::memcpy(&block, &bytes[at], sizeof(block));
  return block;
}
#endif
