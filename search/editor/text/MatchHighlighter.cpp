/*
 * Each non-empty search string gets its own plain-string test, built once. These tests decide
 * whether a line satisfies the Or, And or And Not combination. Only for a line that qualifies is
 * every byte position scanned for each string, producing the spans to paint. Case-insensitive
 * comparison uses folded copies of the strings, prepared in the constructor. The UTF-8 flag is
 * read from the locale once at construction.
 */
#include "search/editor/text/MatchHighlighter.h"

#include "search/engine/bytes/AsciiFolding.h"
#include "search/engine/bytes/CaseFolding.h"
#include "search/engine/matching/PlainStringTest.h"

namespace editor {

TMatchHighlighter::TMatchHighlighter(std::string stringA, std::string stringB, search::TMatchType matchType, bool caseSensitive,
                                     bool wholeWord)
    : stringA_(std::move(stringA)),
      stringB_(std::move(stringB)),
      matchType_(matchType),
      caseSensitive_(caseSensitive),
      wholeWord_(wholeWord),
      utf8_(search::LocaleIsUtf8()) {
  // The search's own plain-string test decides whether a line holds a string, so the editor
  // paints what the search found.
  if (!stringA_.empty()) testA_ = std::make_unique<search::TPlainStringTest>(stringA_, caseSensitive, wholeWord, utf8_);
  // An empty string gets no test, so LineContains is false for it. Under And, that means no line
  // qualifies.
  if (!stringB_.empty()) testB_ = std::make_unique<search::TPlainStringTest>(stringB_, caseSensitive, wholeWord, utf8_);
  // The folded copies are made even when case-sensitive, but only EqualsAt's non-ASCII path reads
  // them.
  foldedA_ = search::FoldCase(stringA_, utf8_);
  foldedB_ = search::FoldCase(stringB_, utf8_);
}

// These are defined here, not in the header, because the unique_ptr members need TPlainStringTest
// complete wherever they are destroyed or move-assigned. A default-built highlighter has no tests,
// so no line qualifies.
TMatchHighlighter::TMatchHighlighter() = default;
TMatchHighlighter::~TMatchHighlighter() = default;
TMatchHighlighter::TMatchHighlighter(TMatchHighlighter&&) noexcept = default;
TMatchHighlighter& TMatchHighlighter::operator=(TMatchHighlighter&&) noexcept = default;

bool TMatchHighlighter::LineContains(std::string_view line, bool second) const {
  const auto& test = second ? testB_ : testA_;
  return test != nullptr && test->Test(line);
}

bool TMatchHighlighter::Qualifies(std::string_view line) const {
  const bool a = LineContains(line, false);
  const bool b = LineContains(line, true);
  switch (matchType_) {
    case search::TMatchType::Or: return a || b;
    case search::TMatchType::And: return a && b;
    case search::TMatchType::AndNot: return a && !b;
  }
  // This is reached only by a value outside the three enumerators.
  return false;
}

std::vector<TMatchSpan> TMatchHighlighter::Spans(std::string_view line, size_t columns) const {
  std::vector<TMatchSpan> spans;
  // Qualifying uses the plain-string tests, but the painted runs come from EqualsAt and the
  // whole-word check in MarkOccurrences.
  if (!Qualifies(line)) return spans;
  if (!stringA_.empty()) MarkOccurrences(line, stringA_, false, columns, spans);
  if (!stringB_.empty()) MarkOccurrences(line, stringB_, true, columns, spans);
  return spans;
}

bool TMatchHighlighter::EqualsAt(std::string_view line, size_t at, const std::string& text) const {
  const std::string_view piece = line.substr(at, text.size());
  if (piece.size() < text.size()) return false;
  if (caseSensitive_) return piece == text;
  // The folded copy is chosen by the address of `text`. Callers must therefore pass stringA_ or
  // stringB_ itself; any other string gets foldedB_.
  const std::string& folded = &text == &stringA_ ? foldedA_ : foldedB_;
  // When both sides are pure ASCII, bytes are compared upper-cased. Otherwise the piece is folded
  // and compared with the stored folded string.
  if (!search::HasNonAscii(piece) && !search::HasNonAscii(text)) {
    for (size_t i = 0; i < piece.size(); ++i) {
      if (search::AsciiUpperChar(piece[i]) != search::AsciiUpperChar(text[i])) return false;
    }
    return true;
  }
  return search::FoldCase(piece, utf8_) == folded;
}

// Every start position is tried, so overlapping occurrences are all painted.
void TMatchHighlighter::MarkOccurrences(std::string_view line, const std::string& text, bool second, size_t columns,
                                        std::vector<TMatchSpan>& spans) const {
  // A run may start only within the first `columns` bytes, and its length is cut at `columns`. For
  // example, with columns 10, a 4-byte string at 8 gives length 2.
  const size_t last = std::min(line.size(), columns);
  for (size_t at = 0; at < last; ++at) {
    if (!EqualsAt(line, at, text)) continue;
    if (wholeWord_) {
      const bool startsWord = at == 0 || !search::IsWordChar(line[at - 1]);
      const size_t end = at + text.size();
      const bool endsWord = end >= line.size() || !search::IsWordChar(line[end]);
      if (!startsWord || !endsWord) continue;
    }
    spans.push_back(TMatchSpan{at, std::min(text.size(), columns - at), second});
  }
}

}  // namespace editor
