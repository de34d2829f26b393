#include "search/engine/scanning/LineText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <tmmintrin.h>
#endif

#include "platform/system/Prefault.h"
#include "search/engine/matching/ByteFind.h"

namespace search {

std::string_view PrepareLine(std::string_view raw, std::string& scratch, bool mayHoldCr) {
  if (const void* nul = std::memchr(raw.data(), '\0', raw.size())) {
    raw = raw.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - raw.data()));
  }
  if (!mayHoldCr || std::memchr(raw.data(), '\r', raw.size()) == nullptr) return raw;
  scratch.clear();
  for (char c : raw) {
    if (c != '\r') scratch.push_back(c);
  }
  return scratch;
}

std::string ReplaceControlChars(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) c = ' ';
  }
  return result;
}

std::string HalveSpaceRuns(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    result.push_back(text[i]);
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return result;
}

namespace {

bool ShowsAsBlank(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= 32 || u == 127;
}

#if defined(__SSE2__)
// Sixteen bytes read for minimising: their shown form (every blank a blank) and the blanks
// left out, as bits: in each run of blanks, every second one from its first. A run that goes
// on from a blank kept at the end of the last block leaves out its first.
struct TBlock {
  TBlock(const char* from, bool pairOpen) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i blank = _mm_or_si128(BytesAtMost(bytes, 32), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(127)));
    const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(blank));
    shown = _mm_or_si128(_mm_andnot_si128(blank, bytes), _mm_and_si128(blank, _mm_set1_epi8(' ')));
    if (blanks == 0) return;
    // A start bit added to a run carries through it, so `blanks + starts` clears the runs begun there.
    constexpr unsigned kEven = 0x5555, kOdd = 0xAAAA;
    const unsigned starts = blanks & ~((blanks << 1) | (pairOpen ? 1u : 0u));
    const unsigned goingOn = pairOpen ? blanks & ~(blanks + 1) : 0u;
    const unsigned evenRuns = blanks & ~(blanks + (starts & kEven));
    const unsigned oddRuns = (blanks & ~(blanks + (starts & kOdd))) | goingOn;
    dropped = (evenRuns & kOdd) | (oddRuns & kEven);
    pairOpenAfter = ((blanks & ~dropped) >> 15) & 1;
  }

  __m128i shown;
  unsigned dropped = 0;
  bool pairOpenAfter = false;
};

// For each set of kept bytes among eight (as bits), the order that packs them to the front
// and their count.
struct TPacking {
  uint8_t order[256][8];
  uint8_t count[256];
};

constexpr TPacking MakePacking() {
  TPacking packing{};
  for (unsigned kept = 0; kept < 256; ++kept) {
    uint8_t n = 0;
    for (uint8_t i = 0; i < 8; ++i) {
      if ((kept >> i) & 1) packing.order[kept][n++] = i;
    }
    packing.count[kept] = n;
  }
  return packing;
}

alignas(64) constexpr TPacking kPacking = MakePacking();
#endif

// Writes a text minimised: every blank is written as a blank, except the second of a pair
// begun by the blank written before it. `to` may lie before the bytes given in the same text:
// no byte is written over before it has been read.
class TMinimiser {
 public:
  explicit TMinimiser(char* to) : to_(to) {}

  // One byte, without branches.
  void Step(char c) {
    const bool blank = ShowsAsBlank(c);
    *to_ = blank ? ' ' : c;
    to_ += !(blank && pairOpen_);
    pairOpen_ = blank && !pairOpen_;
  }

#if defined(__SSE2__)
  // Sixteen bytes at once, from the bit mask of their blanks; the kept bytes are packed one
  // by one.
  void Block(const char* from) {
    TBlock block(from, pairOpen_);
    pairOpen_ = block.pairOpenAfter;
    if (block.dropped == 0) {  // the common case: written as they are
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to_), block.shown);
      to_ += 16;
      return;
    }
    alignas(16) char bytes[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes), block.shown);
    for (unsigned i = 0; i < 16; ++i) {
      *to_ = bytes[i];
      to_ += !((block.dropped >> i) & 1);
    }
  }

  // The same, the kept bytes packed eight at a time by a byte shuffle.
  __attribute__((target("ssse3"))) void PackedBlock(const char* from) {
    TBlock block(from, pairOpen_);
    pairOpen_ = block.pairOpenAfter;
    if (block.dropped == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to_), block.shown);
      to_ += 16;
      return;
    }
    const unsigned kept = ~block.dropped & 0xFFFF;
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking.order[kept & 0xFF]));
    const __m128i high = _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking.order[kept >> 8])),
                                      _mm_set1_epi8(8));
    // Each store writes eight bytes, of which only the kept count: all lie within the bytes
    // this block was read from, which are read already.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to_), _mm_shuffle_epi8(block.shown, low));
    to_ += kPacking.count[kept & 0xFF];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to_), _mm_shuffle_epi8(block.shown, high));
    to_ += kPacking.count[kept >> 8];
  }
#endif

  char* To() const { return to_; }

 private:
  char* to_;
  bool pairOpen_ = false;
};

#if defined(__SSE2__)
// Minimises whole blocks of sixteen bytes; returns where the rest begins.
__attribute__((target("ssse3"))) const char* PackedBlocks(TMinimiser& minimiser, const char* from, const char* stop) {
  for (; stop - from >= 16; from += 16) minimiser.PackedBlock(from);
  return from;
}

const char* PortableBlocks(TMinimiser& minimiser, const char* from, const char* stop) {
  for (; stop - from >= 16; from += 16) minimiser.Block(from);
  return from;
}
#endif

// Writes the shown text of `prepared` to `to` in one pass and returns its length. `to` may be
// `prepared.data()` itself: no byte is written before it has been read.
size_t WriteShownText(char* to, std::string_view prepared, bool minimiseWhitespace, TShownTextMethod method) {
  if (!minimiseWhitespace) {
    std::memmove(to, prepared.data(), prepared.size());
    for (size_t i = 0; i < prepared.size();) {
      i += FindByteBelowOr(std::string_view(to + i, prepared.size() - i), 32, 127, 127);
      if (i < prepared.size()) to[i++] = ' ';
    }
    return prepared.size();
  }
  size_t first = 0;
  size_t end = prepared.size();
  // Leading and trailing blanks go; halving first changes none of what is left between.
  while (first < end && ShowsAsBlank(prepared[first])) ++first;
  while (end > first && ShowsAsBlank(prepared[end - 1])) --end;
  TMinimiser minimiser(to);
  const char* from = prepared.data() + first;
  const char* const stop = prepared.data() + end;
#if defined(__SSE2__)
  static const bool processorPacks = __builtin_cpu_supports("ssse3");
  from = method == TShownTextMethod::Fastest && processorPacks ? PackedBlocks(minimiser, from, stop)
                                                               : PortableBlocks(minimiser, from, stop);
#endif
  for (; from < stop; ++from) minimiser.Step(*from);
  return static_cast<size_t>(minimiser.To() - to);
}

}  // namespace

std::string ShownText(std::string_view prepared, bool minimiseWhitespace, TShownTextMethod method) {
  std::string shown(prepared.size(), '\0');
  shown.resize(WriteShownText(shown.data(), prepared, minimiseWhitespace, method));
  return shown;
}

// In one pass, with no copy in between: a line can be hundreds of megabytes.
void AppendShownText(std::string& out, std::string_view prepared, bool minimiseWhitespace) {
  constexpr size_t kHuge = 8 * 1024 * 1024;
  const size_t at = out.size();
  if (prepared.size() >= kHuge && out.capacity() < at + prepared.size()) {
    out.reserve(at + prepared.size());
    platform::system::PrefaultForWriting(out.data() + at, out.capacity() - at);
  }
  out.resize(at + prepared.size());
  out.resize(at + WriteShownText(out.data() + at, prepared, minimiseWhitespace, TShownTextMethod::Fastest));
}

void MakeShownTextInPlace(std::string& text, std::string_view prepared, bool minimiseWhitespace) {
  text.resize(WriteShownText(text.data(), prepared, minimiseWhitespace, TShownTextMethod::Fastest));
}

bool ShowsAsEmpty(std::string_view prepared, bool minimiseWhitespace) {
  if (prepared.empty()) return true;
  if (!minimiseWhitespace) return false;
  for (char c : prepared) {
    const auto u = static_cast<unsigned char>(c);
    if (u > 32 && u != 127) return false;
  }
  return true;
}

}  // namespace search
