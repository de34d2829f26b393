// The search history: repeated searches kept once, the oldest pushed out, the menu texts, and
// restoring an entry into the window's state.

#include <gtest/gtest.h>

#include "search/engine/history/HistoryMenuText.h"
#include "search/engine/run/HistoryEntries.h"
#include "search/engine/history/SearchHistory.h"
#include "search/engine/run/SearchRun.h"
#include "support/RecordingHost.h"
#include "support/TempTree.h"

using namespace search;

namespace {

struct HistoryFixture : ::testing::Test {
  // Runs a real search over the TempTree files, by default from the tree root over "*.txt". It
  // records a history entry from the state and from the criteria that the outcome reports. The
  // state carries over between calls, so a search within matched files uses the previous results.
  void Search(const std::string& stringA, const std::string& path = "", bool withinMatched = false) {
    TSearchCriteria criteria;
    criteria.Path = path.empty() ? tree.RootText() : path;
    criteria.Files = "*.txt";
    criteria.StringA = stringA;
    criteria.SearchWithinMatchedFiles = withinMatched;
    const TSearchOutcome outcome = RunSearch(state, criteria, host);
    history.Add(HistoryEntryOf(state, outcome.Criteria));
  }
  std::vector<std::string> Rows() const { return state.Results.DisplayTexts({}); }

  TempTree tree;
  TSearchState state;
  RecordingHost host;
  TSearchHistory history;
};

// Builds an entry without searching. The number of names added to MatchedFiles is the count that
// captions show.
TSearchHistoryEntry Entry(const std::string& a, const std::string& b, TMatchType matchType, int matchedFiles) {
  TSearchHistoryEntry entry;
  entry.Criteria.StringA = a;
  entry.Criteria.StringB = b;
  entry.Criteria.MatchButton = MatchButtonFor(matchType);
  for (int i = 0; i < matchedFiles; ++i) entry.MatchedFiles.AddText("/f" + std::to_string(i));
  return entry;
}

}  // namespace

TEST_F(HistoryFixture, AnIdenticalSearchIsKeptOnceAndAChangedFileAddsAnEntry) {
  tree.Write("a.txt", "alpha\n");
  Search("alpha");
  // The same criteria over the same files add nothing; after the file changes, the same criteria
  // add a second entry.
  Search("alpha");
  EXPECT_EQ(history.Count(), 1);
  tree.Write("a.txt", "alpha\nalpha again\n");
  Search("alpha");
  EXPECT_EQ(history.Count(), 2);
}

TEST_F(HistoryFixture, TheEleventhSearchPushesTheOldestOut) {
  tree.Write("a.txt", "s0 s1 s2 s3 s4 s5 s6 s7 s8 s9 s10\n");
  int changes = 0;
  history.OnChange = [&] { ++changes; };
  // Eleven searches, s0 to s10: OnChange fires on each, including the one that drops s0. The
  // newest entry sits at index 0.
  for (int i = 0; i <= 10; ++i) Search("s" + std::to_string(i));
  EXPECT_EQ(changes, 11);
  ASSERT_EQ(history.Count(), 10);
  EXPECT_EQ(history.At(0).Criteria.StringA, "s10");
  EXPECT_EQ(history.At(9).Criteria.StringA, "s1");
}

TEST(SearchHistory, MaxHistoryMustBePositive) {
  TSearchHistory history;
  EXPECT_NO_THROW(history.SetMaxHistory(10));
  try {
    // A zero limit throws invalid_argument with this exact message.
    history.SetMaxHistory(0);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "MaxHistory must be greater than zero.");
  }
  history.SetMaxHistory(2);
  // With a limit of 2, "a" is dropped, leaving c then b.
  for (const char* text : {"a", "b", "c"}) history.Add(Entry(text, "", TMatchType::Or, 0));
  EXPECT_EQ(history.Count(), 2);
  EXPECT_EQ(history.At(1).Criteria.StringA, "b");
}

TEST(SearchHistory, MenuTexts) {
  const struct {
    TSearchHistoryEntry entry;
    int slot;
    const char* caption;
  } cases[] = {
      {Entry("alpha", "", TMatchType::Or, 1), 0, "&0. \"alpha\" (1 match)"},
      {Entry("alpha", "", TMatchType::Or, 0), 3, "&3. \"alpha\" (0 matches)"},
      {Entry("a", "b", TMatchType::Or, 2), 1, "&1. \"a\" or \"b\" (2 matches)"},
      {Entry("a", "b", TMatchType::And, 2), 1, "&1. \"a\" and \"b\" (2 matches)"},
      {Entry("", "b", TMatchType::AndNot, 5), 9, "&9. \"\" and not \"b\" (5 matches)"},
      {Entry("R&D", "x&&y", TMatchType::And, 1), 2, "&2. \"R&&D\" and \"x&&&&y\" (1 match)"},
  };
  for (const auto& c : cases) EXPECT_EQ(HistoryCaption(c.entry, c.slot), c.caption);
  TSearchHistoryEntry entry;
  entry.Criteria.Path = "/data/";
  entry.Criteria.Files = "*.txt";
  // The hint is the path followed directly by the file pattern.
  EXPECT_EQ(HistoryHint(entry), "/data/*.txt");
}

TEST_F(HistoryFixture, RestoringShowsTheSameNodesAndTheMatchedFilesAreSearchedWithin) {
  tree.Write("a.txt", "one\ntwo\nfind me\nthree\n");
  tree.Write("b.txt", "find me too\n");
  tree.Write("c.txt", "other\n");
  Search("find");
  const std::vector<std::string> first = Rows();
  Search("other");
  ASSERT_EQ(history.Count(), 2);

  // Index 1 is the older "find" search, so its rows, two matched files and two matches come back.
  RestoreHistoryEntry(state, history.At(1), false);
  EXPECT_EQ(Rows(), first);
  EXPECT_EQ(state.MatchedFiles.Count(), 2u);
  EXPECT_EQ(state.TotalMatches, 2);

  // Searching within the restored matched files finds "too" only in b.txt.
  Search("too", "", true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{tree.RootText() + "b.txt [1 match]", "*    1 find me too"}));
}

TEST_F(HistoryFixture, RestoringForgetsTheLastFindSoAnotherPathIsWalked) {
  tree.Write("A/a.txt", "hit\n");
  tree.Write("B/b.txt", "hit\n");
  Search("hit", tree.RootText() + "A");
  Search("hit", tree.RootText() + "B");
  // Index 1 is the search of A. After restoring it, the next search of B must still walk B.
  RestoreHistoryEntry(state, history.At(1), false);
  Search("hit", tree.RootText() + "B");
  EXPECT_EQ(Rows(), (std::vector<std::string>{tree.RootText() + "B/b.txt [1 match]", "*    1 hit"}));
}

TEST_F(HistoryFixture, RestoredFileNodesReadTheirFactsAfreshAndMayExpand) {
  tree.Write("a.txt", "hit\n");
  Search("hit");
  tree.Write("a.txt", "hit and more bytes\n");
  // The file now holds 18 characters plus a newline, so its restored size is 19. The line text
  // stays "hit" as saved, and true leaves the node expanded.
  RestoreHistoryEntry(state, history.At(0), true);
  ASSERT_EQ(state.Results.Count(), 1u);
  EXPECT_EQ(state.Results.At(0).File()->Size, 19);
  EXPECT_TRUE(state.Results.At(0).Expanded);
  EXPECT_EQ(state.Results.At(0).Lines[0].Text, "hit");
}
