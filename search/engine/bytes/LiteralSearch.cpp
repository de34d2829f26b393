// Tested by tests/engine/LiteralSearchTest.cpp (every vector level against a naive search, edges
// and letter case) and tests/engine/regex/RegExprExecTest.cpp (as the required literal of an
// expression).

#include "search/engine/bytes/LiteralSearch.h"

#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

#include "search/engine/bytes/AsciiFolding.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace search {
namespace {

constexpr size_t npos = std::string_view::npos;

// A rough rank of how common a byte is in text and source code: higher is more common.
int Commonness(unsigned char c) {
  static constexpr std::string_view kLetters = "etaoinshrdlcumwfgypbvkjxqz";
  if (c == ' ') return 255;
  if (c >= 'a' && c <= 'z') return 220 - static_cast<int>(kLetters.find(static_cast<char>(c))) * 4;
  if (c >= 'A' && c <= 'Z') return 120 - static_cast<int>(kLetters.find(AsciiLowerChar(static_cast<char>(c)))) * 3;
  if (c >= '0' && c <= '9') return 110;
  if (c == '\t' || c == '_' || c == '(' || c == ')' || c == ';' || c == ',' || c == '.' ||
      c == '=' || c == '*' || c == '/' || c == '-' || c == '"' || c == '>' || c == '<') {
    return 130;
  }
  if (c >= 0x80) return 60;
  return 40;
}

int RankForSearch(char c, bool ignoreCase) {
  const auto u = static_cast<unsigned char>(c);
  // Ignoring case, a letter stands for both its forms: as common as the lower-case one.
  return ignoreCase ? std::max(Commonness(u), Commonness(static_cast<unsigned char>(AsciiOtherCase(c))))
                    : Commonness(u);
}

#if defined(__x86_64__)
// Where in 32 bytes a probe's byte stands (either of its two when `kTwoForms`).
template <bool kTwoForms>
__attribute__((target("avx2"))) inline __m256i ProbeHits(const char* p, const TLiteralSearch::TProbe& probe) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + probe.offset));
  const __m256i hits = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(probe.a));
  if constexpr (!kTwoForms) return hits;
  return _mm256_or_si256(hits, _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(probe.b)));
}

// Candidate starts in [p, p + 32): where both probes' bytes stand at their offsets.
template <bool kTwoForms>
__attribute__((target("avx2"))) inline __m256i PairHits(const char* p, const TLiteralSearch::TProbe& x,
                                                         const TLiteralSearch::TProbe& y) {
  return _mm256_and_si256(ProbeHits<kTwoForms>(p, x), ProbeHits<kTwoForms>(p, y));
}

// The same as bits.
template <bool kTwoForms>
__attribute__((target("avx2"))) inline unsigned PairMask(const char* p, const TLiteralSearch::TProbe& x,
                                                          const TLiteralSearch::TProbe& y) {
  return static_cast<unsigned>(_mm256_movemask_epi8(PairHits<kTwoForms>(p, x, y)));
}

struct TScanStop {
  const char* match;   // where the needle was found, or null
  const char* resume;  // else where the caller goes on
};

// The candidates of 32 starts from `p` in the order they come; the first that `verify` accepts.
template <typename Verify>
inline const char* FirstVerified(const char* p, uint64_t mask, Verify& verify) {
  for (; mask != 0; mask &= mask - 1) {
    const char* start = p + __builtin_ctzll(mask);
    if (verify(start)) return start;
  }
  return nullptr;
}

template <bool kTwoForms, typename Verify>
__attribute__((target("avx2"))) TScanStop ScanPairsAvx2(const char* p, const char* lastStart,
                                                        const TLiteralSearch::TProbe& x,
                                                        const TLiteralSearch::TProbe& y, Verify verify) {
  // Every start up to lastStart is possible; a block of 32 starts keeps its probes' bytes in
  // bounds while p + 31 <= lastStart. Four blocks are tested at once, with one branch.
  for (; lastStart - p >= 127; p += 128) {
    const __m256i pairs0 = PairHits<kTwoForms>(p, x, y);
    const __m256i pairs1 = PairHits<kTwoForms>(p + 32, x, y);
    const __m256i pairs2 = PairHits<kTwoForms>(p + 64, x, y);
    const __m256i pairs3 = PairHits<kTwoForms>(p + 96, x, y);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(pairs0, pairs1), _mm256_or_si256(pairs2, pairs3));
    if (_mm256_testz_si256(any, any)) continue;
    for (const auto& [block, pairs] : {std::pair{p, pairs0}, {p + 32, pairs1}, {p + 64, pairs2}, {p + 96, pairs3}}) {
      const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(pairs));
      if (const char* start = FirstVerified(block, mask, verify)) return {start, nullptr};
    }
  }
  for (; lastStart - p >= 31; p += 32) {
    if (const char* start = FirstVerified(p, PairMask<kTwoForms>(p, x, y), verify)) return {start, nullptr};
  }
  return {nullptr, p};
}

// Where a probe's byte stands among 64 (either of its two when `kTwoForms`), of those `within`.
template <bool kTwoForms>
__attribute__((target("avx512bw"))) inline __mmask64 ProbeHits512(const char* p, const TLiteralSearch::TProbe& probe,
                                                                  __mmask64 within) {
  const __m512i bytes = _mm512_loadu_si512(p + probe.offset);
  const __mmask64 hits = _mm512_mask_cmpeq_epi8_mask(within, bytes, _mm512_set1_epi8(probe.a));
  if constexpr (!kTwoForms) return hits;
  return hits | _mm512_mask_cmpeq_epi8_mask(within, bytes, _mm512_set1_epi8(probe.b));
}

// Candidate starts in [p, p + 64), as bits.
template <bool kTwoForms>
__attribute__((target("avx512bw"))) inline __mmask64 PairMask512(const char* p, const TLiteralSearch::TProbe& x,
                                                                 const TLiteralSearch::TProbe& y) {
  return ProbeHits512<kTwoForms>(p, y, ProbeHits512<kTwoForms>(p, x, ~__mmask64{0}));
}

// The same scan, 64 starts a compare into a mask.
template <bool kTwoForms, typename Verify>
__attribute__((target("avx512bw"))) TScanStop ScanPairsAvx512(const char* p, const char* lastStart,
                                                              const TLiteralSearch::TProbe& x,
                                                              const TLiteralSearch::TProbe& y, Verify verify) {
  for (; lastStart - p >= 127; p += 128) {
    const __mmask64 low = PairMask512<kTwoForms>(p, x, y);
    const __mmask64 high = PairMask512<kTwoForms>(p + 64, x, y);
    if ((low | high) == 0) continue;
    if (const char* start = FirstVerified(p, low, verify)) return {start, nullptr};
    if (const char* start = FirstVerified(p + 64, high, verify)) return {start, nullptr};
  }
  for (; lastStart - p >= 63; p += 64) {
    if (const char* start = FirstVerified(p, PairMask512<kTwoForms>(p, x, y), verify)) return {start, nullptr};
  }
  return ScanPairsAvx2<kTwoForms>(p, lastStart, x, y, verify);
}
#endif

// The first byte equal to a or b in [p, end), or null.
const char* FindEither(const char* p, const char* end, char a, char b) {
  if (a == b) return static_cast<const char*>(std::memchr(p, a, static_cast<size_t>(end - p)));
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  for (; end - p >= 16; p += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb)));
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  for (; p < end; ++p) {
    if (*p == a || *p == b) return p;
  }
  return nullptr;
}

}  // namespace

TLiteralSearch::TLiteralSearch(std::string_view needle, bool ignoreAsciiCase)
    : needle_(needle), ignoreCase_(ignoreAsciiCase) {
  if (ignoreCase_) {
    for (char& c : needle_) c = AsciiUpperChar(c);
  }
  if (needle_.empty()) return;
  // The rarest byte, then the rarest other one (at another position).
  size_t best = 0;
  for (size_t i = 1; i < needle_.size(); ++i) {
    if (RankForSearch(needle_[i], ignoreCase_) < RankForSearch(needle_[best], ignoreCase_)) best = i;
  }
  // Prefer a byte unlike the first, then the rarer, then the farther: neighbours such as the
  // "PM" of PM_RESUME often come together, bytes far apart seldom do.
  auto score = [&](size_t i) {
    const bool differs = AsciiUpperChar(needle_[i]) != AsciiUpperChar(needle_[best]);
    const size_t distance = i > best ? i - best : best - i;
    return std::tuple(!differs, RankForSearch(needle_[i], ignoreCase_), -static_cast<long>(distance));
  };
  size_t next = best == 0 ? needle_.size() - 1 : 0;
  for (size_t i = 0; i < needle_.size(); ++i) {
    if (i != best && score(i) < score(next)) next = i;
  }
  auto probe = [&](size_t offset) {
    const char c = needle_[offset];
    return TProbe{offset, c, ignoreCase_ ? AsciiOtherCase(c) : c};
  };
  first_ = probe(best);
  second_ = probe(next);
  if (needle_.size() >= 4) {
    const size_t size = needle_.size() >= 8 ? 8 : 4;
    std::memcpy(&head_, needle_.data(), size);
    std::memcpy(&tail_, needle_.data() + needle_.size() - size, size);
  }
}

bool TLiteralSearch::MatchesAt(const char* text) const {
  const size_t n = needle_.size();
  if (!ignoreCase_ && n >= 4) {
    // The needle's first and last words (overlapping for short needles), then what lies between.
    // Each word is read by a load of its own size: a load of a word put together in memory
    // from a smaller store waits until that store is done.
    if (n >= 8) {
      uint64_t first;
      uint64_t last;
      std::memcpy(&first, text, 8);
      std::memcpy(&last, text + n - 8, 8);
      if (first != head_ || last != tail_) return false;
      return n <= 16 || std::memcmp(text + 8, needle_.data() + 8, n - 16) == 0;
    }
    uint32_t first;
    uint32_t last;
    std::memcpy(&first, text, 4);
    std::memcpy(&last, text + n - 4, 4);
    return first == static_cast<uint32_t>(head_) && last == static_cast<uint32_t>(tail_);
  }
  if (!ignoreCase_) return std::memcmp(text, needle_.data(), n) == 0;
  for (size_t i = 0; i < needle_.size(); ++i) {
    if (AsciiUpperChar(text[i]) != needle_[i]) return false;
  }
  return true;
}

size_t TLiteralSearch::Find(std::string_view haystack, size_t from, TSimd simd) const {
  const size_t n = needle_.size();
  if (n == 0 || from > haystack.size() || haystack.size() - from < n) return npos;
  const char* const begin = haystack.data();
  const char* p = begin + from;
#if defined(__x86_64__)
  if (simd != TSimd::Portable && n >= 2) {
    const auto verify = [this](const char* start) { return MatchesAt(start); };
    const char* lastStart = begin + haystack.size() - n;
    const bool twoForms = first_.a != first_.b || second_.a != second_.b;
    TScanStop stop;
    if (simd == TSimd::Avx512) {
      stop = twoForms ? ScanPairsAvx512<true>(p, lastStart, first_, second_, verify)
                      : ScanPairsAvx512<false>(p, lastStart, first_, second_, verify);
    } else {
      stop = twoForms ? ScanPairsAvx2<true>(p, lastStart, first_, second_, verify)
                      : ScanPairsAvx2<false>(p, lastStart, first_, second_, verify);
    }
    if (stop.match != nullptr) return static_cast<size_t>(stop.match - begin);
    p = stop.resume;
  }
#else
  static_cast<void>(simd);
#endif
  return FindSimply(haystack, static_cast<size_t>(p - begin));
}

// The rarest byte alone, with memchr: for short needles, short tails and processors without AVX2.
size_t TLiteralSearch::FindSimply(std::string_view haystack, size_t from) const {
  const size_t n = needle_.size();
  if (from > haystack.size() || haystack.size() - from < n) return npos;
  const char* const begin = haystack.data();
  const char* const end = begin + haystack.size() - n + first_.offset + 1;
  for (const char* p = begin + from + first_.offset; p < end; ++p) {
    const char* hit = FindEither(p, end, first_.a, first_.b);
    if (hit == nullptr) return npos;
    if (MatchesAt(hit - first_.offset)) return static_cast<size_t>(hit - first_.offset - begin);
    p = hit;
  }
  return npos;
}

}  // namespace search
