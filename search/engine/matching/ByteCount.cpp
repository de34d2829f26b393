/*
 * Counts the occurrences of one byte in a text. On x86-64 the first call picks an AVX2 path or an
 * SSE2 path and caches the choice; other targets use std::count. The vector paths keep one running
 * count per byte lane by subtracting the compare result (-1 for a hit), and they sum the lanes
 * with a sum of absolute differences before any lane can pass 255.
 */
#include "search/engine/matching/ByteCount.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace search {
namespace {

size_t CountPlain(const char* p, const char* end, char byte) {
  return static_cast<size_t>(std::count(p, end, byte));
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline __m256i Matches(const char* p, __m256i needle) {
  return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), needle);
}

__attribute__((target("avx2"))) inline size_t SumOfBytes(__m256i sums) {
  // Summing absolute differences against zero adds each group of eight bytes into one 64-bit lane,
  // and the four lanes are then added.
  const __m256i wide = _mm256_sad_epu8(sums, _mm256_setzero_si256());
  return static_cast<size_t>(_mm256_extract_epi64(wide, 0) + _mm256_extract_epi64(wide, 1) +
                             _mm256_extract_epi64(wide, 2) + _mm256_extract_epi64(wide, 3));
}

__attribute__((target("avx2,popcnt"))) size_t CountAvx2(const char* p, const char* end, char byte) {
  // With fewer than 32 bytes there is no full vector to load, and the tail step below needs 32
  // bytes to read back from the end.
  if (end - p < 32) return CountPlain(p, end, byte);
  const __m256i needle = _mm256_set1_epi8(byte);
  size_t count = 0;
  // 128 bytes a step into two sums of byte lanes, which hold up to 127 steps; then they are added up.
  while (end - p >= 128) {
    __m256i sums1 = _mm256_setzero_si256();
    __m256i sums2 = _mm256_setzero_si256();
    // Each step adds at most 2 to a byte lane, so 127 steps reach at most 254 and never wrap past
    // 255.
    for (int steps = 0; steps < 127 && end - p >= 128; ++steps, p += 128) {
      // A hit compares to 0xFF (-1); two hits add to -2, and subtracting that adds 2 to the lane.
      sums1 = _mm256_sub_epi8(sums1, _mm256_add_epi8(Matches(p, needle), Matches(p + 32, needle)));
      sums2 = _mm256_sub_epi8(sums2, _mm256_add_epi8(Matches(p + 64, needle), Matches(p + 96, needle)));
    }
    count += SumOfBytes(sums1) + SumOfBytes(sums2);
  }
  for (; end - p >= 32; p += 32) {
    count += static_cast<size_t>(__builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(Matches(p, needle)))));
  }
  if (p < end) {  // the last 32 bytes of the text, less those counted already
    // Example: 10 bytes are left, so counted is 22; the load at end-32 repeats 22 bytes that were
    // already counted, and their low 22 mask bits are shifted out.
    const auto counted = static_cast<unsigned>(32 - (end - p));
    const auto last = static_cast<unsigned>(_mm256_movemask_epi8(Matches(end - 32, needle)));
    count += static_cast<size_t>(__builtin_popcount(last >> counted));
  }
  return count;
}

size_t CountSse2(const char* p, const char* end, char byte) {
  const __m128i needle = _mm_set1_epi8(byte);
  size_t count = 0;
  while (end - p >= 16) {
    __m128i sums = _mm_setzero_si128();
    int blocks = 0;
    // Each block adds at most 1 to a lane, so 255 blocks still fit in a byte.
    for (; blocks < 255 && end - p >= 16; ++blocks, p += 16) {
      const __m128i data = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(data, needle));
    }
    const __m128i wide = _mm_sad_epu8(sums, _mm_setzero_si128());
    // The two 64-bit halves of the sum are read out and added.
    count += static_cast<size_t>(_mm_cvtsi128_si64(wide) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(wide, wide)));
  }
  // The last 0 to 15 bytes are counted one by one.
  return count + CountPlain(p, end, byte);
}
#endif

}  // namespace

size_t CountByte(std::string_view text, char byte) {
  const char* p = text.data();
  const char* end = p + text.size();
#if defined(__x86_64__)
  // The static is set once, on the first call, and that first initialisation is thread-safe.
  static const bool hasAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return hasAvx2 ? CountAvx2(p, end, byte) : CountSse2(p, end, byte);
#else
  return CountPlain(p, end, byte);
#endif
}

}  // namespace search
