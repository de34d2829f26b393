#include "search/engine/matching/ByteFind.h"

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
// a byte from 128 up picks 0 from the shuffle, which it never equals.
struct TNibbleTable {
  bool usable = true;
  __m256i table;
};

__attribute__((target("avx2"))) TNibbleTable MakeNibbleTable(char a, char b, char c) {
  alignas(16) char entries[16];
  for (int i = 0; i < 16; ++i) entries[i] = static_cast<char>(i ^ 1);
  bool taken[16] = {};
  TNibbleTable result;
  for (const char byte : {a, b, c}) {
    const auto u = static_cast<unsigned char>(byte);
    const unsigned low = u & 0xF;
    if (u >= 0x80 || (taken[low] && entries[low] != byte)) result.usable = false;
    taken[low] = true;
    entries[low] = byte;
  }
  result.table = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(entries)));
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
    for (; at + 128 <= text.size(); at += 128) {  // 128 bytes a test while none is there
      const __m256i flags =
          _mm256_or_si256(_mm256_or_si256(TableFlags(data + at, nibbles.table), TableFlags(data + at + 32, nibbles.table)),
                          _mm256_or_si256(TableFlags(data + at + 64, nibbles.table), TableFlags(data + at + 96, nibbles.table)));
      if (!_mm256_testz_si256(flags, flags)) break;
    }
    for (; at + 32 <= text.size(); at += 32) {
      if (const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(TableFlags(data + at, nibbles.table))); mask != 0) {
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
#endif

}  // namespace

size_t FindAnyByte(std::string_view text, char a, char b, char c) {
#if defined(__x86_64__)
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (hasAvx2) return FindAnyAvx2(text, a, b, c);
#endif
  return FindAnyPortable(text, a, b, c);
}

}  // namespace search
