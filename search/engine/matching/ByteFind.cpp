#include "search/engine/matching/ByteFind.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace search {
namespace {

size_t FindEitherPlain(std::string_view text, size_t at, char a, char b) {
  for (; at < text.size(); ++at) {
    if (text[at] == a || text[at] == b) return at;
  }
  return text.size();
}

#if defined(__x86_64__)
// Flags each of thirty-two bytes that is `a` or `b`.
__attribute__((target("avx2"))) inline __m256i EitherFlags(const char* from, __m256i a, __m256i b) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
  return _mm256_or_si256(_mm256_cmpeq_epi8(bytes, a), _mm256_cmpeq_epi8(bytes, b));
}

__attribute__((target("avx2"))) size_t FindEitherAvx2(std::string_view text, char a, char b) {
  const __m256i va = _mm256_set1_epi8(a);
  const __m256i vb = _mm256_set1_epi8(b);
  const char* const data = text.data();
  size_t at = 0;
  for (; at + 64 <= text.size(); at += 64) {  // sixty-four bytes a test while neither is there
    const __m256i flags = _mm256_or_si256(EitherFlags(data + at, va, vb), EitherFlags(data + at + 32, va, vb));
    if (!_mm256_testz_si256(flags, flags)) break;
  }
  for (; at + 32 <= text.size(); at += 32) {
    if (const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(EitherFlags(data + at, va, vb))); mask != 0) {
      return at + static_cast<size_t>(__builtin_ctz(mask));
    }
  }
  return FindEitherPlain(text, at, a, b);
}
#endif

}  // namespace

size_t FindEitherByte(std::string_view text, char a, char b) {
#if defined(__x86_64__)
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (hasAvx2) return FindEitherAvx2(text, a, b);
#endif
  return FindEitherPlain(text, 0, a, b);
}

}  // namespace search
