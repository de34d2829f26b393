// Tested by tests/engine/FileScannerTest.cpp (PlainStringTest.*: whole words among overlapping
// occurrences, the candidate shortcut against the full test).

#include "search/engine/matching/PlainStringTest.h"

#include "search/engine/bytes/AsciiFolding.h"
#include "search/engine/bytes/CaseFolding.h"

namespace search {
namespace {

// The longest run of ASCII bytes in the text.
std::string_view LongestAsciiRun(std::string_view text) {
  std::string_view best;
  size_t start = 0;
  // Running to i == size closes the last run; a later run of the same length does not replace an
  // earlier one.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || static_cast<unsigned char>(text[i]) >= 0x80) {
      if (i - start > best.size()) best = text.substr(start, i - start);
      start = i + 1;
    }
  }
  return best;
}

}  // namespace

TPlainStringTest::TPlainStringTest(std::string_view text, bool caseSensitive, bool wholeWord, bool utf8)
    : wholeWord_(wholeWord), foldLines_(false), utf8_(utf8) {
  if (caseSensitive) {
    // Case-sensitive searches match raw bytes, so the candidate is the search itself.
    search_ = TLiteralSearch(text, false);
    candidate_ = search_;
  } else if (!utf8 || !HasNonAscii(text)) {
    // An ASCII-only string, or a locale that is not UTF-8, lets the literal search ignore case by
    // itself with no folding of lines.
    search_ = TLiteralSearch(text, true);
    candidate_ = search_;
  } else {
    const std::string folded = FoldCase(text, true);
    foldLines_ = true;
    search_ = TLiteralSearch(folded, false);
    // The candidate is searched ignoring case in the raw line; a string with no ASCII bytes leaves
    // it empty, and then Candidate() is null.
    candidate_ = TLiteralSearch(LongestAsciiRun(folded), true);
  }
  if (wholeWord_) {
    const std::string& needle = search_.Needle();
    // failure_[k] holds the border length for the first k bytes; for "abab" it is 0,0,0,1,2.
    failure_.assign(needle.size() + 1, 0);
    for (size_t i = 1, border = 0; i < needle.size(); ++i) {
      while (border > 0 && needle[i] != needle[border]) border = failure_[border];
      if (needle[i] == needle[border]) ++border;
      failure_[i + 1] = border;
    }
  }
}

bool TPlainStringTest::Test(std::string_view line, TCancelProbe& /*probe*/) const {
  // An empty string never matches.
  if (search_.Empty()) return false;
  if (!foldLines_) return ContainsString(line);
  return ContainsString(FoldCase(line, utf8_));
}

bool TPlainStringTest::TestKnowingCandidate(std::string_view line, size_t candidateAt, TCancelProbe& probe) const {
  // Unfolded lines are searched for the candidate itself: its first occurrence is the string's.
  if (search_.Empty() || foldLines_) return Test(line, probe);
  // A position past the end means the candidate is absent, and here the candidate is the string
  // itself.
  if (candidateAt >= line.size()) return false;
  const bool inside = search_.Needle().size() <= line.size() - candidateAt;
  // The reported occurrence settles the line when no whole word is asked for or it stands alone;
  // otherwise the search resumes from it.
  if (inside && (!wholeWord_ || StandsAlone(line, candidateAt))) return true;
  return ContainsString(line, candidateAt);
}

bool TPlainStringTest::StandsAlone(std::string_view line, size_t at) const {
  const size_t length = search_.Needle().size();
  // An occurrence at the line's start or end counts as bounded there.
  const bool startsWord = at == 0 || !IsWordChar(line[at - 1]);
  const bool endsWord = at + length == line.size() || !IsWordChar(line[at + length]);
  return startsWord && endsWord;
}

bool TPlainStringTest::ContainsString(std::string_view line, size_t from) const {
  // The fast search finds the first occurrence; most often it settles the line.
  const size_t first = search_.Find(line, from);
  if (first == std::string_view::npos) return false;
  if (!wholeWord_ || StandsAlone(line, first)) return true;
  // The scan resumes one byte later, so an overlapping or later occurrence is still seen: in
  // "concat cat", "cat" at 3 fails and the one at 7 passes.
  return ContainsWholeWordFrom(line, first + 1);
}

bool TPlainStringTest::ContainsWholeWordFrom(std::string_view line, size_t from) const {
  const std::string& needle = search_.Needle();
  const bool fold = search_.IgnoresCase();
  size_t matched = 0;
  for (size_t i = from; i < line.size(); ++i) {
    const char c = fold ? AsciiUpperChar(line[i]) : line[i];
    while (matched > 0 && c != needle[matched]) matched = failure_[matched];
    if (c == needle[matched]) ++matched;
    if (matched == needle.size()) {
      if (StandsAlone(line, i + 1 - needle.size())) return true;
      // Falling back to the border keeps overlapping occurrences: in "xxx" searched for "xx",
      // after 0 the next try is at 1.
      matched = failure_[matched];
    }
  }
  return false;
}

}  // namespace search
