// Tested by tests/engine/LiteralSearchTest.cpp (ByteCount: every length and place, every vector
// level).

#include "search/engine/bytes/ByteCount.h"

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
// This is an unaligned 32-byte load. Each lane equal to the byte becomes 0xFF, which is -1 as a
// signed byte; the rest become 0.
__attribute__((target("avx2"))) inline __m256i Matches(const char* p, __m256i needle) {
  return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), needle);
}

// SAD against zero sums each 8 bytes into a 64-bit lane, and the four lanes together give the
// total.
__attribute__((target("avx2"))) inline size_t SumOfBytes(__m256i sums) {
  const __m256i wide = _mm256_sad_epu8(sums, _mm256_setzero_si256());
  return static_cast<size_t>(_mm256_extract_epi64(wide, 0) + _mm256_extract_epi64(wide, 1) +
                             _mm256_extract_epi64(wide, 2) + _mm256_extract_epi64(wide, 3));
}

__attribute__((target("avx2,popcnt"))) size_t CountAvx2(const char* p, const char* end, char byte) {
  // Texts under 32 bytes go to std::count, because the tail step loads the 32 bytes ending at
  // `end`.
  if (end - p < 32) return CountPlain(p, end, byte);
  const __m256i needle = _mm256_set1_epi8(byte);
  size_t count = 0;
  // 128 bytes a step into two sums of byte lanes, which hold up to 127 steps; then they are added up.
  while (end - p >= 128) {
    __m256i sums1 = _mm256_setzero_si256();
    __m256i sums2 = _mm256_setzero_si256();
    for (int steps = 0; steps < 127 && end - p >= 128; ++steps, p += 128) {
      // Adding two compare results gives each lane -2, -1 or 0, and subtracting that adds up to 2.
      // Over 127 steps a lane reaches at most 254, which fits in a byte.
      sums1 = _mm256_sub_epi8(sums1, _mm256_add_epi8(Matches(p, needle), Matches(p + 32, needle)));
      sums2 = _mm256_sub_epi8(sums2, _mm256_add_epi8(Matches(p + 64, needle), Matches(p + 96, needle)));
    }
    count += SumOfBytes(sums1) + SumOfBytes(sums2);
  }
  for (; end - p >= 32; p += 32) {
    count += static_cast<size_t>(__builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(Matches(p, needle)))));
  }
  if (p < end) {  // the last 32 bytes of the text, less those counted already
    const auto counted = static_cast<unsigned>(32 - (end - p));
    // This reloads the final 32 bytes. Shifting drops the mask bits for bytes already counted:
    // with 10 bytes left, counted is 22 and the low 22 bits go.
    const auto last = static_cast<unsigned>(_mm256_movemask_epi8(Matches(end - 32, needle)));
    count += static_cast<size_t>(__builtin_popcount(last >> counted));
  }
  return count;
}

// 64 bytes a compare into a mask, and the mask's bytes added into byte lanes at once (each
// lane holds up to 255 before the lanes are summed); the last bytes by a masked load, which
// reads nothing past the end.
__attribute__((target("avx512bw"))) inline __mmask64 Matches512(const char* p, __m512i needle) {
  return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), needle);
}

__attribute__((target("avx512bw,popcnt"))) size_t CountAvx512(const char* p, const char* end, char byte) {
  const __m512i needle = _mm512_set1_epi8(byte);
  const __m512i one = _mm512_set1_epi8(1);
  size_t count = 0;
  while (end - p >= 256) {
    __m512i sums = _mm512_setzero_si512();
    // Four masked adds per step over 63 steps keep each lane at most 252.
    for (int steps = 0; steps < 63 && end - p >= 256; ++steps, p += 256) {
      sums = _mm512_mask_add_epi8(sums, Matches512(p, needle), sums, one);
      sums = _mm512_mask_add_epi8(sums, Matches512(p + 64, needle), sums, one);
      sums = _mm512_mask_add_epi8(sums, Matches512(p + 128, needle), sums, one);
      sums = _mm512_mask_add_epi8(sums, Matches512(p + 192, needle), sums, one);
    }
    alignas(64) uint64_t lanes[8];
    // SAD folds the byte lanes into eight 64-bit sums. They are stored to an aligned array and
    // added.
    _mm512_store_si512(lanes, _mm512_sad_epu8(sums, _mm512_setzero_si512()));
    for (const uint64_t lane : lanes) count += static_cast<size_t>(lane);
  }
  for (; end - p >= 64; p += 64) count += static_cast<size_t>(__builtin_popcountll(Matches512(p, needle)));
  if (p < end) {
    // The mask has the low (end - p) bits set, one for each byte still to count.
    const __mmask64 present = (__mmask64{1} << (end - p)) - 1;
    const __m512i last = _mm512_maskz_loadu_epi8(present, p);
    // The compare is masked too, so the zero-filled lanes never count as matches of byte 0.
    count += static_cast<size_t>(__builtin_popcountll(_mm512_mask_cmpeq_epi8_mask(present, last, needle)));
  }
  return count;
}

size_t CountSse2(const char* p, const char* end, char byte) {
  const __m128i needle = _mm_set1_epi8(byte);
  size_t count = 0;
  while (end - p >= 16) {
    __m128i sums = _mm_setzero_si128();
    int blocks = 0;
    // Each block adds at most 1 per lane, so 255 blocks fit in a byte.
    for (; blocks < 255 && end - p >= 16; ++blocks, p += 16) {
      const __m128i data = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(data, needle));
    }
    const __m128i wide = _mm_sad_epu8(sums, _mm_setzero_si128());
    // The two 64-bit halves of the SAD result are added.
    count += static_cast<size_t>(_mm_cvtsi128_si64(wide) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(wide, wide)));
  }
  // The last 0 to 15 bytes are counted with std::count.
  return count + CountPlain(p, end, byte);
}
#endif

}  // namespace

// The SIMD level comes from the caller; nothing here checks the CPU. On x86-64, Portable still
// uses SSE2, and other targets use std::count.
size_t CountByte(std::string_view text, char byte, TSimd simd) {
  const char* p = text.data();
  const char* end = p + text.size();
#if defined(__x86_64__)
  switch (simd) {
    case TSimd::Avx512:
      return CountAvx512(p, end, byte);
    case TSimd::Avx2:
      return CountAvx2(p, end, byte);
    case TSimd::Portable:
      return CountSse2(p, end, byte);
  }
#else
  // The cast only marks `simd` as used on targets that ignore it.
  static_cast<void>(simd);
#endif
  return CountPlain(p, end, byte);
}

}  // namespace search
