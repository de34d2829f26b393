/*
 * Exercises TMatchHighlighter, built from two search strings, a match type, case sensitivity and a
 * whole-word flag. Spans(line, limit) gives the byte spans to paint, and Qualifies(line) says
 * whether the line meets the match type. Each expected span is start, length and a flag, and the
 * flag is true for the DOG hit of the second string in the first case.
 */
#include "search/editor/text/MatchHighlighter.h"

#include <gtest/gtest.h>

#include <clocale>

using editor::TMatchHighlighter;
using editor::TMatchSpan;
using enum search::TMatchType;

namespace {

// One table row: the highlighter's inputs, a line, and the spans it should yield, in order.
struct Case {
  const char* what;
  const char* stringA;
  const char* stringB;
  search::TMatchType matchType;
  bool caseSensitive;
  bool wholeWord;
  const char* line;
  std::vector<TMatchSpan> expected;
};

}  // namespace

TEST(MatchHighlighter, PaintsTheOccurrencesOfQualifyingLines) {
  // The program's locale (C.UTF-8 in the tests), as the window sets it.
  std::setlocale(LC_ALL, "");
  // In "concatenate cat_1 cat." only offset 18 counts, because the other two "cat"s touch word
  // characters. In "aaa" hits at 0 and 1 show the search steps one byte past a hit's start, not
  // past its end. "ÉTÉ" spans 5 bytes because each É is two bytes, folded under the UTF-8 locale
  // set above.
  const Case cases[] = {
      {"Or, both words", "cat", "dog", Or, false, false, "Cat and DOG", {{0, 3, false}, {8, 3, true}}},
      {"Or, neither word", "cat", "dog", Or, false, false, "a bird", {}},
      {"And Not, the first alone", "cat", "dog", AndNot, false, false, "a cat", {{2, 3, false}}},
      {"And Not, both", "cat", "dog", AndNot, false, false, "cat and dog", {}},
      {"And, one missing", "cat", "dog", And, false, false, "cat", {}},
      {"whole word", "cat", "", Or, false, true, "concatenate cat_1 cat.", {{18, 3, false}}},
      {"whole word at both ends", "cat", "", Or, false, true, "cat", {{0, 3, false}}},
      {"case sensitive", "Cat", "", Or, true, false, "cat CAT Cat", {{8, 3, false}}},
      {"overlapping occurrences", "aa", "", Or, false, false, "aaa", {{0, 2, false}, {1, 2, false}}},
      {"an overlap after a rejected one", "aa", "", Or, true, false, "Aaa", {{1, 2, false}}},
      {"letters beyond ASCII fold", "\xC3\xA9t\xC3\xA9", "", Or, false, false, "\xC3\x89T\xC3\x89!", {{0, 5, false}}},
  };
  for (const Case& c : cases) {
    const TMatchHighlighter highlighter(c.stringA, c.stringB, c.matchType, c.caseSensitive, c.wholeWord);
    // A limit of 1024 columns is wider than every line in the table.
    EXPECT_EQ(highlighter.Spans(c.line, 1024), c.expected) << c.what;
  }
}

TEST(MatchHighlighter, PaintsNothingPastTheColumnLimit) {
  const TMatchHighlighter highlighter("abc", "", Or, false, false);
  // The first "abc" starts at 1022, so only columns 1022 and 1023 are painted. The second starts
  // at 1026 and gets no span, yet Qualifies still sees the line whole.
  const std::string line = std::string(1022, ' ') + "abc abc";
  const auto spans = highlighter.Spans(line, 1024);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].start, 1022u);
  EXPECT_EQ(spans[0].length, 2u) << "cut at the last column";
  EXPECT_TRUE(highlighter.Qualifies(line));
}

TEST(MatchHighlighter, EmptyStringsAreNeverContained) {
  // With both strings empty, even Or matches nothing.
  const TMatchHighlighter highlighter("", "", Or, false, false);
  EXPECT_FALSE(highlighter.HasStrings());
  EXPECT_FALSE(highlighter.Qualifies("anything"));
  EXPECT_TRUE(highlighter.Spans("anything", 1024).empty());
}
