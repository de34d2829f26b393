// Tested by tests/engine/FileScannerTest.cpp (LineText.Find*: the first of its class, first and
// last in ranges of every length, every vector level).

#include "search/engine/bytes/ByteFind.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace search {
namespace {

// Each byte by memchr, fast everywhere, within what the bytes before left to search.
size_t FindAnyPortable(std::string_view text, char a, char b, char c) {
  size_t first = text.size();
  for (const char byte : {a, b, c}) {
    if (const void* hit = std::memchr(text.data(), byte, first)) {
      first = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
    }
  }
  return first;
}

#if defined(__x86_64__)
// The three bytes looked for, in every lane.
struct TThreeBytes {
  __m256i a, b, c;
};

// Flags each of thirty-two bytes that is one of the three.
__attribute__((target("avx2"))) inline __m256i AnyFlags(const char* from, const TThreeBytes& bytes) {
  const __m256i read = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
  return _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(read, bytes.a), _mm256_cmpeq_epi8(read, bytes.b)),
                         _mm256_cmpeq_epi8(read, bytes.c));
}

// When the bytes are below 128 and no two share their low four bits, a byte is one of them
// exactly when it equals the entry its low four bits pick from a table of sixteen: a shuffle
// and a compare test thirty-two bytes. The other entries hold a byte of other low bits, and
// a byte from 128 up picks 0 from the shuffle, which it never equals. The table is repeated
// for every 16-byte lane of the widest vector.
struct TNibbleTable {
  bool usable = true;
  alignas(64) char entries[64];
};

TNibbleTable MakeNibbleTable(char a, char b, char c) {
  TNibbleTable result;
  for (int i = 0; i < 16; ++i) result.entries[i] = static_cast<char>(i ^ 1);
  bool taken[16] = {};
  for (const char byte : {a, b, c}) {
    const auto u = static_cast<unsigned char>(byte);
    const unsigned low = u & 0xF;
    if (u >= 0x80 || (taken[low] && result.entries[low] != byte)) result.usable = false;
    taken[low] = true;
    result.entries[low] = byte;
  }
  for (int lane = 1; lane < 4; ++lane) std::memcpy(result.entries + 16 * lane, result.entries, 16);
  return result;
}

__attribute__((target("avx2"))) inline __m256i TableFlags(const char* from, __m256i table) {
  const __m256i read = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, read), read);
}

__attribute__((target("avx2"))) size_t FindAnyAvx2(std::string_view text, char a, char b, char c) {
  const char* const data = text.data();
  size_t at = 0;
  const TNibbleTable nibbles = MakeNibbleTable(a, b, c);
  if (nibbles.usable) {
    const __m256i table = _mm256_load_si256(reinterpret_cast<const __m256i*>(nibbles.entries));
    for (; at + 128 <= text.size(); at += 128) {  // 128 bytes a test while none is there
      const __m256i flags =
          _mm256_or_si256(_mm256_or_si256(TableFlags(data + at, table), TableFlags(data + at + 32, table)),
                          _mm256_or_si256(TableFlags(data + at + 64, table), TableFlags(data + at + 96, table)));
      if (!_mm256_testz_si256(flags, flags)) break;
    }
    for (; at + 32 <= text.size(); at += 32) {
      if (const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(TableFlags(data + at, table))); mask != 0) {
        return at + static_cast<size_t>(__builtin_ctz(mask));
      }
    }
    return at + FindAnyPortable(text.substr(at), a, b, c);
  }
  const TThreeBytes bytes{_mm256_set1_epi8(a), _mm256_set1_epi8(b), _mm256_set1_epi8(c)};
  for (; at + 64 <= text.size(); at += 64) {  // sixty-four bytes a test while none is there
    const __m256i flags = _mm256_or_si256(AnyFlags(data + at, bytes), AnyFlags(data + at + 32, bytes));
    if (!_mm256_testz_si256(flags, flags)) break;
  }
  for (; at + 32 <= text.size(); at += 32) {
    if (const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(AnyFlags(data + at, bytes))); mask != 0) {
      return at + static_cast<size_t>(__builtin_ctz(mask));
    }
  }
  return at + FindAnyPortable(text.substr(at), a, b, c);
}

__attribute__((target("avx512bw"))) inline __mmask64 TableFlags512(const char* from, __m512i table) {
  const __m512i read = _mm512_loadu_si512(from);
  return _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(table, read), read);
}

// The same, 64 bytes a compare into a mask.
__attribute__((target("avx512bw"))) size_t FindAnyAvx512(std::string_view text, char a, char b, char c) {
  const TNibbleTable nibbles = MakeNibbleTable(a, b, c);
  if (!nibbles.usable) return FindAnyAvx2(text, a, b, c);
  const __m512i table = _mm512_load_si512(nibbles.entries);
  const auto flags = [table](const char* from) { return TableFlags512(from, table); };
  const char* const data = text.data();
  size_t at = 0;
  for (; at + 256 <= text.size(); at += 256) {  // 256 bytes a test while none is there
    if ((flags(data + at) | flags(data + at + 64) | flags(data + at + 128) | flags(data + at + 192)) != 0) break;
  }
  for (; at + 64 <= text.size(); at += 64) {
    if (const __mmask64 found = flags(data + at); found != 0) return at + static_cast<size_t>(__builtin_ctzll(found));
  }
  return at + FindAnyPortable(text.substr(at), a, b, c);
}

// The bytes of [begin, end) that equal `byte`, as bits, for a range of at most 64 bytes.
__attribute__((target("avx512bw"))) inline uint64_t ByteBits(const char* begin, size_t count, char byte) {
  const __mmask64 present = count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
  return _mm512_mask_cmpeq_epi8_mask(present, _mm512_maskz_loadu_epi8(present, begin), _mm512_set1_epi8(byte));
}
#endif

}  // namespace

const char* FindFirstByte(const char* begin, const char* end, char byte, TSimd simd) {
#if defined(__x86_64__)
  if (simd == TSimd::Avx512) {
    const auto size = static_cast<size_t>(end - begin);
    const size_t count = std::min<size_t>(size, 64);
    if (const uint64_t bits = ByteBits(begin, count, byte); bits != 0) return begin + __builtin_ctzll(bits);
    if (count == size) return nullptr;
    begin += count;
  }
#else
  static_cast<void>(simd);
#endif
  return static_cast<const char*>(std::memchr(begin, byte, static_cast<size_t>(end - begin)));
}

const char* FindLastByte(const char* begin, const char* end, char byte, TSimd simd) {
#if defined(__x86_64__)
  if (simd == TSimd::Avx512) {
    const auto size = static_cast<size_t>(end - begin);
    const size_t count = std::min<size_t>(size, 64);
    if (const uint64_t bits = ByteBits(end - count, count, byte); bits != 0) return end - count + (63 - __builtin_clzll(bits));
    if (count == size) return nullptr;
    end -= count;
  }
#else
  static_cast<void>(simd);
#endif
  return static_cast<const char*>(memrchr(begin, byte, static_cast<size_t>(end - begin)));
}

size_t FindAnyByte(std::string_view text, char a, char b, char c, TSimd simd) {
#if defined(__x86_64__)
  if (simd == TSimd::Avx512) return FindAnyAvx512(text, a, b, c);
  if (simd == TSimd::Avx2) return FindAnyAvx2(text, a, b, c);
#else
  static_cast<void>(simd);
#endif
  return FindAnyPortable(text, a, b, c);
}

}  // namespace search
