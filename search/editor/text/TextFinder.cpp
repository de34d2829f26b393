/*
 * A literal find for the editor, aware of case and whole words. TMatcher uses a fast
 * TLiteralSearch probe to locate candidates, and Accept confirms each one with an exact,
 * ASCII-folded or fully folded comparison plus the whole-word rule. FindText searches down
 * directly, or searches up through 1 MiB windows before `from`. FindAllFrom collects
 * non-overlapping occurrences going down.
 */
#include "search/editor/text/TextFinder.h"

#include <algorithm>
#include <string>

#include "search/engine/bytes/AsciiFolding.h"
#include "search/engine/bytes/CaseFolding.h"
#include "search/engine/bytes/LiteralSearch.h"

namespace editor {
namespace {

// Finds the candidates fast and tells which of them are occurrences.
class TMatcher {
 public:
  TMatcher(std::string_view needle, const TFindOptions& options)
      : needle_(needle), options_(options), utf8_(search::LocaleIsUtf8()) {
    // Full folding can change byte lengths. So the probe is only the needle's longest ASCII run,
    // searched without case, and Accept then checks the whole needle.
    const bool foldBeyondAscii = !options.MatchCase && utf8_ && search::HasNonAscii(needle);
    if (foldBeyondAscii) {
      folded_ = search::FoldCase(needle, true);
      // The longest ASCII run of the needle stands in the text as it is, letters folded.
      size_t bestStart = 0;
      size_t bestLength = 0;
      size_t start = 0;
      // The loop runs one past the end to close the last run. For 2 ASCII bytes, then 2 high
      // bytes, then 3 ASCII bytes, the runs are at 0 (length 2) and 4 (length 3). The probe is
      // then the 3 bytes at offset 4.
      for (size_t i = 0; i <= needle.size(); ++i) {
        if (i == needle.size() || static_cast<unsigned char>(needle[i]) >= 0x80) {
          if (i - start > bestLength) {
            bestStart = start;
            bestLength = i - start;
          }
          start = i + 1;
        }
      }
      probeOffset_ = bestStart;
      probe_ = search::TLiteralSearch(needle.substr(bestStart, bestLength), true);
    } else {
      probe_ = search::TLiteralSearch(needle, !options.MatchCase);
    }
  }

  // The first occurrence starting in [from, limit) whose bytes lie within the text.
  std::optional<size_t> First(std::string_view text, size_t from, size_t limit) const {
    if (needle_.empty() || from >= text.size()) return std::nullopt;
    if (probe_.Empty()) {
      // A needle with no ASCII run leaves the probe empty, so every start position is tried with
      // Accept.
      for (size_t at = from; at < limit && at + needle_.size() <= text.size(); ++at) {
        if (Accept(text, at)) return at;
      }
      return std::nullopt;
    }
    // A probe hit lies probeOffset_ bytes into a candidate occurrence, so the candidate starts at
    // found - probeOffset_.
    size_t search = from + probeOffset_;
    while (true) {
      const size_t found = probe_.Find(text, search);
      if (found == std::string_view::npos) return std::nullopt;
      const size_t at = found - probeOffset_;
      if (found < probeOffset_) {
        search = found + 1;
        continue;
      }
      // Probe hits come in ascending order, so no later candidate can start before `limit`.
      if (at >= limit) return std::nullopt;
      if (at >= from && Accept(text, at)) return at;
      search = found + 1;
    }
  }

 private:
  bool Accept(std::string_view text, size_t at) const {
    if (at + needle_.size() > text.size()) return false;
    const std::string_view piece = text.substr(at, needle_.size());
    if (options_.MatchCase) {
      if (piece != needle_) return false;
    } else if (!folded_.empty()) {
      if (search::FoldCase(piece, utf8_) != folded_) return false;
    } else if (!SameText(piece, needle_, false)) {
      return false;
    }
    if (!options_.WholeWord) return true;
    const size_t end = at + needle_.size();
    return (at == 0 || !search::IsWordChar(text[at - 1])) && (end >= text.size() || !search::IsWordChar(text[end]));
  }

  std::string_view needle_;
  TFindOptions options_;
  bool utf8_;
  std::string folded_;
  search::TLiteralSearch probe_;
  size_t probeOffset_ = 0;
};

}  // namespace

// Case-insensitive texts of different sizes can still be equal, since folding may change byte
// lengths. Same-size ASCII pairs are compared byte by byte, upper-cased.
bool SameText(std::string_view a, std::string_view b, bool matchCase) {
  if (a.size() != b.size()) {
    if (matchCase) return false;
    return search::FoldCase(a, search::LocaleIsUtf8()) == search::FoldCase(b, search::LocaleIsUtf8());
  }
  if (matchCase) return a == b;
  if (!search::HasNonAscii(a) && !search::HasNonAscii(b)) {
    return std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return search::AsciiUpperChar(x) == search::AsciiUpperChar(y); });
  }
  return search::FoldCase(a, search::LocaleIsUtf8()) == search::FoldCase(b, search::LocaleIsUtf8());
}

std::optional<size_t> FindText(std::string_view text, std::string_view needle, size_t from, const TFindOptions& options) {
  if (needle.empty() || needle.size() > text.size()) return std::nullopt;
  const TMatcher matcher(needle, options);
  if (options.Down) return matcher.First(text, from, text.size());
  // Up: windows of the text before `from`, the nearest first; the last occurrence of a window
  // that ends by `from` wins.
  constexpr size_t kWindow = size_t{1} << 20;
  size_t end = std::min(from, text.size());
  // A span shorter than the needle cannot hold an occurrence.
  while (end >= needle.size()) {
    const size_t start = end > kWindow ? end - kWindow : 0;
    std::optional<size_t> last;
    // Candidates ascend, so the first one ending past `end` stops the loop. The last one accepted
    // before that is the nearest.
    for (auto at = matcher.First(text, start, end); at && *at + needle.size() <= end;
         at = matcher.First(text, *at + 1, end)) {
      last = at;
    }
    if (last) return last;
    if (start == 0) break;
    // Take from = 3 MiB and a 5-byte needle. The next window ends at 2 MiB + 4, which covers
    // occurrences starting at 2 MiB - 4 through 2 MiB - 1 that the first window cut off.
    end = start + needle.size() - 1;  // occurrences across the window's start
  }
  return std::nullopt;
}

std::vector<size_t> FindAllFrom(std::string_view text, std::string_view needle, size_t from, const TFindOptions& options) {
  std::vector<size_t> found;
  if (needle.empty()) return found;
  const TMatcher matcher(needle, options);
  // Each search resumes after the previous occurrence, so "aaa" in "aaaaaaa" gives only 0 and 3.
  for (auto at = matcher.First(text, from, text.size()); at; at = matcher.First(text, *at + needle.size(), text.size())) {
    found.push_back(*at);
  }
  return found;
}

}  // namespace editor
