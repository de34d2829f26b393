/*
 * Tests helpers over a sorted list of 1-based matched line numbers. They step to the next or
 * previous match strictly past a given line, without wrapping, and shift the list when an edit
 * adds or removes lines.
 */
#include "search/editor/text/MatchedLines.h"

#include <gtest/gtest.h>

using editor::NextMatchedLine;
using editor::PreviousMatchedLine;
using editor::ShiftMatchedLines;

TEST(MatchedLines, StepsWithoutWrapping) {
  // The repeated 7 shows that a step skips duplicates: from 7 the next match is 12.
  const std::vector<int32_t> lines = {3, 7, 7, 12};
  EXPECT_EQ(NextMatchedLine(lines, 1), 3);
  EXPECT_EQ(NextMatchedLine(lines, 3), 7);
  EXPECT_EQ(NextMatchedLine(lines, 7), 12);
  EXPECT_EQ(NextMatchedLine(lines, 12), std::nullopt);
  EXPECT_EQ(PreviousMatchedLine(lines, 12), 7);
  EXPECT_EQ(PreviousMatchedLine(lines, 7), 3);
  EXPECT_EQ(PreviousMatchedLine(lines, 3), std::nullopt);
  EXPECT_EQ(NextMatchedLine({}, 1), std::nullopt);
}

TEST(MatchedLines, MoveWithTheLinesAboveThem) {
  // at is the 0-based line where the edit happens, added is negative for removed lines, and
  // fromLineStart says the edit begins at that line's start, so the line itself moves.
  struct Case {
    const char* what;
    int32_t at;
    int32_t added;
    bool fromLineStart;
    std::vector<int32_t> expected;
  };
  // Matched lines 2, 5 and 9 (1-based) before each change.
  const Case cases[] = {
      {"two lines typed in line 1", 0, 2, false, {4, 7, 11}},
      {"a line typed in the matched line itself", 1, 1, false, {2, 6, 10}},
      {"a line break before the matched line's text", 1, 1, true, {3, 6, 10}},
      {"lines 3 and 4 joined into line 2", 1, -2, false, {2, 3, 7}},
      {"the matched line 5 deleted whole", 4, -1, true, {2, 8}},
      {"lines 4 to 6 joined into line 3", 2, -3, false, {2, 6}},
      {"a change below every match", 9, 3, false, {2, 5, 9}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> lines = {2, 5, 9};
    ShiftMatchedLines(lines, c.at, c.added, c.fromLineStart);
    EXPECT_EQ(lines, c.expected) << c.what;
  }
}
