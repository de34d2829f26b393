/*
 * Checks the literal search against a plain reference search, and the byte counter against counts
 * known in advance. NaiveFind supplies the expected index for random texts and needles, and
 * SimdLevels picks the vector levels. Each case then runs at every level picked, so all code paths
 * must return the same result.
 */
#include "search/engine/bytes/LiteralSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "search/engine/bytes/AsciiFolding.h"
#include "search/engine/bytes/ByteCount.h"
#include "search/engine/bytes/CaseFolding.h"

using namespace search;

namespace {

// Tries each start from `from` onward while the needle still fits and returns the first start
// where all bytes agree; otherwise it returns npos. A `from` past the end skips the loop, so it
// returns npos.
size_t NaiveFind(std::string_view haystack, std::string_view needle, size_t from, bool ignoreCase) {
  for (size_t i = from; i + needle.size() <= haystack.size(); ++i) {
    size_t k = 0;
    // With ignoreCase both sides go through AsciiUpperChar, so only ASCII letters fold.
    while (k < needle.size() && (ignoreCase ? AsciiUpperChar(haystack[i + k]) == AsciiUpperChar(needle[k])
                                            : haystack[i + k] == needle[k])) {
      ++k;
    }
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

// Every level of vector instructions this processor runs, so that each path is checked.
std::vector<TSimd> SimdLevels() {
  std::vector<TSimd> levels;
  for (TSimd level : {TSimd::Portable, TSimd::Avx2, TSimd::Avx512}) {
    // Only levels that SimdRunsHere accepts are kept, in the order Portable, Avx2, Avx512.
    if (SimdRunsHere(level)) levels.push_back(level);
  }
  return levels;
}

}  // namespace

// Random texts over small alphabets give many near misses, both letter cases, and needles at
// every alignment, including the ends of the buffer; needles short and long (compared a word at
// a time).
TEST(LiteralSearch, AgreesWithANaiveSearch) {
  // A fixed seed makes every round, and so every failure, repeat exactly.
  std::mt19937 random(12345);
  // The last alphabet is built with an explicit length of 5 so the embedded zero byte is kept; the
  // char pointer constructor would stop at it.
  const std::string alphabets[] = {"ab", "aAbB_", "PM_RESUMEpm resume\n", std::string("x\0\xFF\r\n", 5)};
  for (int round = 0; round < 3000; ++round) {
    const std::string& alphabet = alphabets[round % 4];
    auto pick = [&] { return alphabet[random() % alphabet.size()]; };
    // The haystack length is 0 to 699, which includes the empty text.
    std::string haystack(random() % 700, ' ');  // up to several blocks of 128
    for (char& c : haystack) c = pick();
    // Every fifth round the needle has up to 20 bytes, otherwise up to 6, and it is never empty.
    // For example, round 10 gives 1 + random() % 20.
    std::string needle(1 + random() % (round % 5 == 0 ? 20 : 6), ' ');
    for (char& c : needle) c = pick();
    // Every third round the needle is planted so that a match exists. The start is below size
    // minus needle size, so the copy fits whole; with 10 and 3 it lands at 0 to 6.
    if (round % 3 == 0 && haystack.size() > needle.size()) {
      haystack.replace(random() % (haystack.size() - needle.size()), needle.size(), needle);
    }
    const bool ignoreCase = round % 2 == 1;
    const TLiteralSearch search(needle, ignoreCase);
    // `from` runs up to size + 1, so starts at the end and one past it are checked as well.
    const size_t from = haystack.empty() ? 0 : random() % (haystack.size() + 2);
    for (TSimd level : SimdLevels()) {
      ASSERT_EQ(search.Find(haystack, from, level), NaiveFind(haystack, needle, from, ignoreCase))
          << "needle '" << needle << "' in '" << haystack << "' from " << from << " at level " << static_cast<int>(level);
    }
  }
}

TEST(LiteralSearch, EdgesAndCase) {
  const TLiteralSearch search("Resume", true);
  EXPECT_EQ(search.Find("pm_RESUME"), 3u);
  EXPECT_EQ(search.Find("pm_RESUM"), std::string_view::npos);
  EXPECT_EQ(search.Find(""), std::string_view::npos);
  EXPECT_EQ(TLiteralSearch("", false).Find("abc"), std::string_view::npos);
  EXPECT_EQ(TLiteralSearch("c", false).Find("abc", 2), 2u);
  EXPECT_EQ(TLiteralSearch("c", false).Find("abc", 3), std::string_view::npos);
  // A run of 'a' makes the needle nearly match at every position, yet it must still be rejected.
  const std::string pathological(100000, 'a');
  EXPECT_EQ(TLiteralSearch("aaaaaaaaab", false).Find(pathological), std::string_view::npos);
  // The folded needle matches the last nine 'a' bytes plus the added 'b', so it starts at 100000 -
  // 9 = 99991.
  EXPECT_EQ(TLiteralSearch("AAAAAAAAAB", true).Find(pathological + "b"), pathological.size() - 9);
}

TEST(ByteCount, CountsEveryOccurrenceAtEveryLength) {
  for (TSimd level : SimdLevels()) {
    std::string text;
    // The lengths are 0, 37, 74 and so on up to 8991. A newline at every third index gives
    // ceil(length / 3) matches; for length 37 that is indices 0 to 36, which is 13.
    for (size_t length = 0; length < 9000; length += 37) {
      text.assign(length, 'x');
      size_t expected = 0;
      for (size_t i = 0; i < length; i += 3) {
        text[i] = '\n';
        ++expected;
      }
      ASSERT_EQ(CountByte(text, '\n', level), expected) << length << " at level " << static_cast<int>(level);
    }
    // Every byte a match, far beyond what one round of byte sums holds, from every offset.
    const std::string all(80000, '\n');
    // Taking substrings from offsets 0 to 199 moves the start across every alignment of the vector
    // blocks.
    for (size_t from = 0; from < 200; ++from) {
      ASSERT_EQ(CountByte(std::string_view(all).substr(from), '\n', level), all.size() - from)
          << from << " at level " << static_cast<int>(level);
    }
  }
}
