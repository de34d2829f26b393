// Tested by tests/engine/FileScannerTest.cpp (LineText.ShownText*: every way the processor offers
// against the rule written out, at every length; ScanFixture for line ends, NUL and CR).

#include "search/engine/bytes/LineText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <tmmintrin.h>
#endif

#include "platform/system/MemoryPages.h"
#include "search/engine/bytes/ByteFind.h"
#include "search/engine/bytes/SimdLevel.h"

namespace search {

std::string_view PrepareLine(std::string_view raw, std::string& scratch, bool mayHoldCr, bool mayHoldNul) {
  if (const void* nul = mayHoldNul ? std::memchr(raw.data(), '\0', raw.size()) : nullptr) {
    raw = raw.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - raw.data()));
  }
  if (!mayHoldCr || std::memchr(raw.data(), '\r', raw.size()) == nullptr) return raw;
  scratch.clear();
  for (char c : raw) {
    if (c != '\r') scratch.push_back(c);
  }
  return scratch;
}

bool ShownTextMethodRunsHere(TShownTextMethod method) {
#if defined(__x86_64__)
  static const bool compresses = BestSimd() == TSimd::Avx512 && __builtin_cpu_supports("avx512vbmi2");
  static const bool packs = __builtin_cpu_supports("ssse3");
#else
  constexpr bool compresses = false;
  constexpr bool packs = false;
#endif
  switch (method) {
    case TShownTextMethod::Compressed:
      return compresses;
    case TShownTextMethod::Packed:
      return packs;
    default:
      return true;
  }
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
// The blanks left out of a block whose blanks are the bits of `blanks`, as bits: in each run
// of blanks, every second one from its first. A run that goes on from a blank kept at the end
// of the block before (`pairOpen`) leaves out its first.
template <typename TBits>
TBits SecondsOfPairs(TBits blanks, bool pairOpen) {
  // A start bit added to a run carries through it, so `blanks + starts` clears the runs begun there.
  constexpr TBits kEven = static_cast<TBits>(~TBits{0}) / 3;  // 0x5555...
  constexpr TBits kOdd = static_cast<TBits>(kEven << 1);
  const TBits open = pairOpen ? 1 : 0;
  const TBits starts = blanks & static_cast<TBits>(~((blanks << 1) | open));
  const TBits goingOn = pairOpen ? blanks & static_cast<TBits>(~(blanks + 1)) : 0;
  const TBits evenRuns = blanks & static_cast<TBits>(~(blanks + (starts & kEven)));
  const TBits oddRuns = (blanks & static_cast<TBits>(~(blanks + (starts & kOdd)))) | goingOn;
  return (evenRuns & kOdd) | (oddRuns & kEven);
}

// Sixteen bytes in their shown form (every blank a blank); returns the bit mask of the blanks.
inline unsigned ShowSixteen(const char* from, __m128i& shown) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i blank = _mm_or_si128(BytesAtMost(bytes, 32), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(127)));
  shown = _mm_or_si128(_mm_andnot_si128(blank, bytes), _mm_and_si128(blank, _mm_set1_epi8(' ')));
  return static_cast<unsigned>(_mm_movemask_epi8(blank));
}

// Sixteen bytes read for minimising, `kBlocks` blocks of them at once: their shown form and
// the blanks left out.
template <int kBlocks, typename TBits>
struct TBlocks {
  TBlocks(const char* from, bool pairOpen) {
    TBits blanks = 0;
    for (int k = 0; k < kBlocks; ++k) blanks |= static_cast<TBits>(ShowSixteen(from + 16 * k, shown[k])) << (16 * k);
    if (blanks == 0) return;
    dropped = SecondsOfPairs(blanks, pairOpen);
    pairOpenAfter = ((blanks & ~dropped) >> (16 * kBlocks - 1)) & 1;
  }

  __m128i shown[kBlocks];
  TBits dropped = 0;
  bool pairOpenAfter = false;
};
using TBlock = TBlocks<1, unsigned>;
using TFourBlocks = TBlocks<4, uint64_t>;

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
    const TBlock block(from, pairOpen_);
    pairOpen_ = block.pairOpenAfter;
    if (block.dropped == 0) {  // the common case: written as they are
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to_), block.shown[0]);
      to_ += 16;
      return;
    }
    alignas(16) char bytes[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes), block.shown[0]);
    for (unsigned i = 0; i < 16; ++i) {
      *to_ = bytes[i];
      to_ += !((block.dropped >> i) & 1);
    }
  }

  // The same, the kept bytes packed eight at a time by a byte shuffle.
  __attribute__((target("ssse3"))) void PackedBlock(const char* from) {
    const TBlock block(from, pairOpen_);
    pairOpen_ = block.pairOpenAfter;
    Write(block.shown[0], ~block.dropped & 0xFFFF);
  }

  // The same, sixty-four bytes at once.
  __attribute__((target("ssse3"))) void PackedFourBlocks(const char* from) {
    const TFourBlocks blocks(from, pairOpen_);
    pairOpen_ = blocks.pairOpenAfter;
    for (int k = 0; k < 4; ++k) Write(blocks.shown[k], static_cast<unsigned>(~blocks.dropped >> (16 * k)) & 0xFFFF);
  }

  // The last `count` bytes (fewer than sixteen) as one block: the sixteen bytes that end with
  // them, read again, where the text has that many (`overlap`), else a copy of them alone. The
  // stores may reach sixteen bytes past what is kept, so the caller leaves that much room.
  __attribute__((target("ssse3"))) void PackedTail(const char* from, size_t count, bool overlap) {
    const unsigned skip = overlap ? static_cast<unsigned>(16 - count) : 0;
    alignas(16) char copy[16] = {};
    const char* block = from - skip;
    if (!overlap) block = static_cast<const char*>(std::memcpy(copy, from, count));
    const unsigned present = (1u << count) - 1;
    __m128i shown;
    const unsigned blanks = (ShowSixteen(block, shown) >> skip) & present;
    const unsigned dropped = blanks == 0 ? 0 : SecondsOfPairs(blanks, pairOpen_);
    pairOpen_ = ((blanks & ~dropped) >> (count - 1)) & 1;
    PackSixteen(shown, (~dropped & present) << skip);
  }
#endif

#if defined(__x86_64__)
  // Up to 64 bytes at once: read with a mask (nothing past them), their blanks found as bits,
  // and the kept bytes gathered to the front by one instruction and stored with a mask (no
  // byte written past them).
  __attribute__((target("avx512bw,avx512vbmi2"))) void CompressedBlock(const char* from, size_t count) {
    const __mmask64 present = count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
    const __m512i bytes = _mm512_maskz_loadu_epi8(present, from);
    const __mmask64 blanks = (_mm512_cmple_epu8_mask(bytes, _mm512_set1_epi8(' ')) |
                              _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(127))) & present;
    const __m512i shown = _mm512_mask_blend_epi8(blanks, bytes, _mm512_set1_epi8(' '));
    const uint64_t dropped = blanks == 0 ? 0 : SecondsOfPairs<uint64_t>(blanks, pairOpen_);
    const uint64_t kept = ~dropped & present;
    pairOpen_ = ((blanks & ~dropped) >> (count - 1)) & 1;
    const auto keptCount = static_cast<unsigned>(__builtin_popcountll(kept));
    const __mmask64 written = keptCount >= 64 ? ~__mmask64{0} : (__mmask64{1} << keptCount) - 1;
    _mm512_mask_storeu_epi8(to_, written, _mm512_maskz_compress_epi8(kept, shown));
    to_ += keptCount;
  }
#endif

  char* To() const { return to_; }
  // Writes on at `to`, the pairs of blanks as they stand.
  void Restart(char* to) { to_ = to; }

 private:
#if defined(__SSE2__)
  // Writes the bytes of `shown` whose bits are set in `kept`: all sixteen at once, the common case.
  __attribute__((target("ssse3"))) void Write(__m128i shown, unsigned kept) {
    if (kept != 0xFFFF) return PackSixteen(shown, kept);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to_), shown);
    to_ += 16;
  }

  // Writes the bytes of `shown` whose bits are set in `kept`. Each store writes eight bytes, of
  // which only the kept count: all lie within the bytes the block was read from, read already.
  __attribute__((target("ssse3"))) void PackSixteen(__m128i shown, unsigned kept) {
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking.order[kept & 0xFF]));
    const __m128i high = _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking.order[kept >> 8])),
                                      _mm_set1_epi8(8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to_), _mm_shuffle_epi8(shown, low));
    to_ += kPacking.count[kept & 0xFF];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to_), _mm_shuffle_epi8(shown, high));
    to_ += kPacking.count[kept >> 8];
  }
#endif

  char* to_;
  bool pairOpen_ = false;
};

#if defined(__SSE2__)
// Minimises whole blocks of sixteen bytes (sixty-four at once where the processor can pack
// them); returns where the rest begins.
const char* PortableBlocks(TMinimiser& minimiser, const char* from, const char* stop) {
  for (; stop - from >= 16; from += 16) minimiser.Block(from);
  return from;
}

__attribute__((target("ssse3"))) const char* PackedBlocks(TMinimiser& minimiser, const char* from, const char* stop) {
  for (; stop - from >= 64; from += 64) minimiser.PackedFourBlocks(from);
  for (; stop - from >= 16; from += 16) minimiser.PackedBlock(from);
  return from;
}

#endif

// The text without its leading and trailing blanks: minimising drops them, and halving the
// runs first changes none of what is left between.
std::string_view Trimmed(std::string_view prepared) {
  size_t first = 0;
  size_t end = prepared.size();
  while (first < end && ShowsAsBlank(prepared[first])) ++first;
  while (end > first && ShowsAsBlank(prepared[end - 1])) --end;
  return prepared.substr(first, end - first);
}

// Minimises [from, stop) on from where the minimiser stands, the way asked: 64 bytes a step,
// the last ones too (compressed); or whole blocks of sixteen bytes (sixty-four at once where
// they are packed), then the rest as one block where the output has sixteen bytes of room
// after it (`roomAfter`), else byte by byte.
void Minimise(TMinimiser& minimiser, const char* from, const char* stop, TShownTextMethod method,
              bool roomAfter = false) {
  if (method == TShownTextMethod::Fastest) {
    method = ShownTextMethodRunsHere(TShownTextMethod::Compressed) ? TShownTextMethod::Compressed
             : ShownTextMethodRunsHere(TShownTextMethod::Packed)   ? TShownTextMethod::Packed
                                                                   : TShownTextMethod::Portable;
  }
#if defined(__x86_64__)
  if (method == TShownTextMethod::Compressed) {
    for (; from < stop; from += 64) minimiser.CompressedBlock(from, std::min<size_t>(64, static_cast<size_t>(stop - from)));
    return;
  }
#endif
#if defined(__SSE2__)
  const bool packs = method == TShownTextMethod::Packed;
  const char* const start = from;
  from = packs ? PackedBlocks(minimiser, from, stop) : PortableBlocks(minimiser, from, stop);
  if (packs && roomAfter && from < stop) {
    return minimiser.PackedTail(from, static_cast<size_t>(stop - from), stop - start >= 16);
  }
#else
  static_cast<void>(method);
  static_cast<void>(roomAfter);
#endif
  for (; from < stop; ++from) minimiser.Step(*from);
}

// Every byte that shows as a blank written as one, in place.
void BlankControlCharacters(char* text, size_t size) {
  for (size_t i = 0; i < size;) {
    i += FindByteBelowOr(std::string_view(text + i, size - i), 32, 127, 127);
    if (i < size) text[i++] = ' ';
  }
}

// Writes the shown text of `prepared` to `to` in one pass and returns its length. `to` may be
// `prepared.data()` itself: no byte is written before it has been read. With `roomAfter`, up to
// kShownTextRoom bytes past the text's end may be written over.
constexpr size_t kShownTextRoom = 16;
size_t WriteShownText(char* to, std::string_view prepared, bool minimiseWhitespace, TShownTextMethod method,
                      bool roomAfter = false) {
  if (!minimiseWhitespace) {
    std::memmove(to, prepared.data(), prepared.size());
    BlankControlCharacters(to, prepared.size());
    return prepared.size();
  }
  const std::string_view kept = Trimmed(prepared);
  TMinimiser minimiser(to);
  Minimise(minimiser, kept.data(), kept.data() + kept.size(), method, roomAfter);
  return static_cast<size_t>(minimiser.To() - to);
}

// A huge text is made a piece at a time in a small buffer and appended, so that its memory is
// not cleared first (as a resize would) and another thread can make it present ahead of the
// appends.
void AppendHugeShownText(std::string& out, std::string_view prepared, bool minimiseWhitespace) {
  constexpr size_t kPiece = size_t{1} << 20;  // a multiple of 64: the blocks run on across pieces
  out.reserve(out.size() + prepared.size());
  const platform::system::TPrefaultAhead prefault(out.data() + out.size(), prepared.size());
  if (!minimiseWhitespace) {
    for (size_t at = 0; at < prepared.size(); at += kPiece) {
      const size_t start = out.size();
      out.append(prepared.substr(at, kPiece));
      BlankControlCharacters(out.data() + start, out.size() - start);
    }
    return;
  }
  std::string buffer(kPiece + 64, '\0');  // the packing stores a few bytes past those it keeps
  TMinimiser minimiser(buffer.data());
  const std::string_view kept = Trimmed(prepared);
  for (size_t at = 0; at < kept.size(); at += kPiece) {
    const std::string_view piece = kept.substr(at, kPiece);
    minimiser.Restart(buffer.data());
    Minimise(minimiser, piece.data(), piece.data() + piece.size(), TShownTextMethod::Fastest);
    out.append(buffer.data(), static_cast<size_t>(minimiser.To() - buffer.data()));
  }
}

}  // namespace

std::string ShownText(std::string_view prepared, bool minimiseWhitespace, TShownTextMethod method) {
  std::string shown(prepared.size() + kShownTextRoom, '\0');
  shown.resize(WriteShownText(shown.data(), prepared, minimiseWhitespace, method, true));
  return shown;
}

// In one pass: a line can be hundreds of megabytes.
void AppendShownText(std::string& out, std::string_view prepared, bool minimiseWhitespace) {
  constexpr size_t kHuge = 8 * 1024 * 1024;
  if (prepared.size() >= kHuge) return AppendHugeShownText(out, prepared, minimiseWhitespace);
  const size_t at = out.size();
  out.resize(at + prepared.size() + kShownTextRoom);
  out.resize(at + WriteShownText(out.data() + at, prepared, minimiseWhitespace, TShownTextMethod::Fastest, true));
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
