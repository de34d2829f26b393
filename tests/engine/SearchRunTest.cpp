/*
 * Tests RunSearch end to end on a temporary folder tree: each test writes files, runs one or more
 * searches through the fixture and checks the result rows, the status panels, and what the
 * recording host counted and kept. One TSearchState lives across all Run calls of a test, so a
 * later search can reuse the files an earlier one found. Each run gets a fresh host that carries
 * over only the recent lists and the cancel rule.
 */
#include "search/engine/run/SearchRun.h"

#include <gtest/gtest.h>

#include "support/RecordingHost.h"
#include "support/TempTree.h"

using namespace search;

namespace {

struct RunFixture : ::testing::Test {
  // Builds a recursive search of the tree's root for the given mask, "*.txt" unless told
  // otherwise.
  TSearchCriteria Criteria(const std::string& files = "*.txt") {
    TSearchCriteria criteria;
    criteria.Path = tree.RootText();
    criteria.Files = files;
    criteria.RecurseSubdirectories = true;
    return criteria;
  }
  // A fresh RecordingHost per run makes busy counts, status and history describe this run only.
  // The recent values are moved over so they build up across runs as the recent-list test needs.
  // The outcome's criteria are kept to check how the path and mask were normalised.
  TSearchEnd Run(TSearchCriteria criteria) {
    RecordingHost next;
    next.cancelWhen = cancelWhen;
    next.recent = std::move(host.recent);
    host = std::move(next);
    TSearchOutcome outcome = RunSearch(state, criteria, host);
    lastCriteria = std::move(outcome.Criteria);
    return outcome.End;
  }
  // The display text of every result row, in order.
  std::vector<std::string> Rows() const { return state.Results.DisplayTexts({}); }

  TempTree tree;
  TSearchState state;
  RecordingHost host;
  TSearchCriteria lastCriteria;
  // Copied into each new host by Run; set it to nullptr to stop cancelling.
  std::function<bool(RecordingHost&)> cancelWhen;
};

}  // namespace

// A search by name alone gives zero matches in total, one busy dialog shown and closed, and one
// history entry holding the three found files and three result nodes.
TEST_F(RunFixture, NameOnlySearchListsSortedFilesAndStatus) {
  tree.Write("b.txt", "x");
  tree.Write("A.txt", "y");
  tree.Write("sub/c.txt");
  EXPECT_EQ(Run(Criteria()), TSearchEnd::Finished);
  const std::string root = tree.RootText();
  EXPECT_EQ(Rows(), (std::vector<std::string>{root + "A.txt", root + "b.txt", root + "sub/c.txt"}));
  const TStatusTexts& status = host.LastStatus();
  EXPECT_EQ(status.Panels[0], "Finished");
  EXPECT_EQ(status.Panels[1], " 3 Files Found");
  EXPECT_EQ(status.Panels[2], " 3 Files Matched");
  EXPECT_EQ(status.Panels[3], " 0 Matches in Total");
  EXPECT_EQ(host.busyShown, 1);
  EXPECT_EQ(host.busyClosed, 1);
  ASSERT_EQ(host.history.size(), 1u);
  EXPECT_EQ(host.history[0].FoundFiles.Count(), 3u);
  EXPECT_EQ(host.history[0].ResultNodes.NodeCount(), 3u);
}

TEST_F(RunFixture, StatusUsesSingularForExactlyOne) {
  tree.Write("one.txt");
  Run(Criteria());
  EXPECT_EQ(host.LastStatus().Panels[1], " 1 File Found");
  EXPECT_EQ(host.LastStatus().Panels[2], " 1 File Matched");
}

// The second run has the same key, so the found files are reused and b.txt stays unseen. "*.TXT"
// differs only in letter case, yet it still forces a new find, which picks up both files.
TEST_F(RunFixture, UnchangedKeyReusesTheFoundFilesAndLetterCaseForcesANewFind) {
  tree.Write("a.txt");
  Run(Criteria());
  tree.Write("b.txt");
  Run(Criteria());
  EXPECT_EQ(Rows().size(), 1u) << "the second search must not read the folder again";
  Run(Criteria("*.TXT"));
  EXPECT_EQ(Rows().size(), 2u);
}

// With a leading blank in Files the key never compares equal, so the second run reads the folder
// again and sees b.txt.
TEST_F(RunFixture, BlanksAroundFilesNeverEqualTheKey) {
  tree.Write("a.txt");
  Run(Criteria(" *.txt"));
  tree.Write("b.txt");
  Run(Criteria(" *.txt"));
  EXPECT_EQ(Rows().size(), 2u);
}

// A blank Files box becomes "*.*", which needs a dot in the name, so "noext" is left out and only
// a.txt is listed.
TEST_F(RunFixture, EmptyFilesBoxBecomesStarDotStar) {
  tree.Write("a.txt");
  tree.Write("noext");
  Run(Criteria("  "));
  EXPECT_EQ(lastCriteria.Files, "*.*");
  EXPECT_EQ(Rows().size(), 1u);
}

// Blanks and extra trailing separators are trimmed down to one '/', and the folder's letter case
// is kept. The recent Path list gets the normalised text. In "/a;/b//" only the end of the whole
// text changes, and "/a" gets no separator added.
TEST_F(RunFixture, PathIsNormalisedWithOneTrailingSeparatorAndCaseKept) {
  tree.Write("Mixed/a.txt");
  TSearchCriteria criteria = Criteria();
  criteria.Path = " " + tree.RootText() + "Mixed/// ";
  Run(criteria);
  EXPECT_EQ(lastCriteria.Path, tree.RootText() + "Mixed/");
  EXPECT_EQ(host.recent.Path.front(), tree.RootText() + "Mixed/");
  EXPECT_EQ(Rows(), std::vector<std::string>{tree.RootText() + "Mixed/a.txt"});
  EXPECT_EQ(NormalisePathText("///"), "/");
  EXPECT_EQ(NormalisePathText("/a;/b//"), "/a;/b/");
  EXPECT_EQ(NormalisePathText(""), "");
}

// The notice shows the missing folder with the trailing separator added, and it comes after "No
// Files Found".
TEST_F(RunFixture, MissingFolderGivesItsNoticeThenNoFilesFound) {
  TSearchCriteria criteria = Criteria();
  criteria.Path = tree.RootText() + "gone";
  criteria.Files = "*.txt";
  EXPECT_EQ(Run(criteria), TSearchEnd::Finished);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"*** No Files Found ***",
                                              "*** No such file or directory: " + tree.RootText() +
                                                  "gone/ ***"}));
}

// The excluded name matches the folder in spite of its letter case. Its notice comes before "No
// Files Found".
TEST_F(RunFixture, ExcludedFolderInThePathReadsNothing) {
  tree.Write("build/a.txt");
  TSearchCriteria criteria = Criteria();
  criteria.Path = tree.RootText() + "build";
  criteria.ExcludeFolders = "BUILD";
  Run(criteria);
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "*** Excluded folder in search path: " + tree.RootText() + "build/ ***",
                        "*** No Files Found ***"}));
}

TEST_F(RunFixture, CancelDuringTheFindSaysCancelledOnlyAndTheNextSearchFindsAgain) {
  // Forty subfolders make the find poll for cancel more than ten times, so it stops part way.
  for (int i = 0; i < 40; ++i) tree.Write("d" + std::to_string(i) + "/f.txt");
  cancelWhen = [](RecordingHost& h) { return h.cancelPolls > 10; };
  EXPECT_EQ(Run(Criteria()), TSearchEnd::Cancelled);
  const auto rows = Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), "*** Search Cancelled ***");
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "*** No Files Found ***"), 0);
  EXPECT_EQ(host.LastStatus().Panels[0], "Search cancelled");
  // A cancelled run still records one history entry.
  EXPECT_EQ(host.history.size(), 1u);

  // A cancelled find is not reused: the next run reads the folder again and lists all 40 files.
  cancelWhen = nullptr;
  Run(Criteria());
  EXPECT_EQ(Rows().size(), 40u);
}

TEST_F(RunFixture, RecentValuesMoveToTheFrontWithoutCaseDuplicates) {
  tree.Write("a.txt");
  // Fifteen distinct masks, "*.t0" to "*.t13" and then "*.T3", while the list keeps only 12.
  for (int i = 0; i < 14; ++i) Run(Criteria("*.t" + std::to_string(i)));
  // "*.T3" equals "*.t3" ignoring case, so it replaces that entry at the front and pushes the
  // newest earlier mask, "*.t13", to second place.
  Run(Criteria("*.T3"));
  ASSERT_EQ(host.recent.Files.size(), 12u);
  EXPECT_EQ(host.recent.Files[0], "*.T3");
  EXPECT_EQ(host.recent.Files[1], "*.t13");
  EXPECT_EQ(std::count_if(host.recent.Files.begin(), host.recent.Files.end(),
                          [](const std::string& s) { return s == "*.t3"; }),
            0);
  // Every run had an empty StringA, and the repeats collapse to a single entry.
  EXPECT_EQ(host.recent.StringA, std::vector<std::string>{""});
}

TEST_F(RunFixture, MatchTypeRules) {
  // AndNot holds even with both strings empty. And with one string empty becomes Or. And stays And
  // only when both strings are given.
  EXPECT_EQ(GetMatchType(TMatchButton::AndNot, "", ""), TMatchType::AndNot);
  EXPECT_EQ(GetMatchType(TMatchButton::And, "a", ""), TMatchType::Or);
  EXPECT_EQ(GetMatchType(TMatchButton::Or, "", "b"), TMatchType::Or);
  EXPECT_EQ(GetMatchType(TMatchButton::And, "a", "b"), TMatchType::And);
}

TEST_F(RunFixture, ResultsAreSortedByTheChosenFieldAtTheEnd) {
  tree.Write("big.txt", std::string(100, 'x'));
  tree.Write("small.txt", "x");
  tree.Write("mid.txt", std::string(10, 'x'));
  TSearchCriteria criteria = Criteria();
  // Sorting by size with false puts the largest file first: 100, then 10, then 1 byte.
  criteria.Sort = {kSortSize, false};
  Run(criteria);
  const std::string root = tree.RootText();
  EXPECT_EQ(Rows(), (std::vector<std::string>{root + "big.txt", root + "mid.txt", root + "small.txt"}));
}

TEST_F(RunFixture, AListingByNameAfterASearchOfContentsShowsSizes) {
  tree.Write("a.txt", "abc");
  TSearchCriteria criteria = Criteria();
  criteria.StringA = "zzz";  // a search of contents finds without reading sizes
  Run(criteria);
  criteria.StringA = "";     // the same key: the found files are reused
  Run(criteria);
  ASSERT_EQ(state.Results.Count(), 1u);
  // The name listing reads the size of the reused found file, and its entry's attributes then have
  // bit value 32 set.
  EXPECT_EQ(state.Results.At(0).File()->Size, 3);
  EXPECT_EQ(state.FoundFiles.GetEntry(0).Attributes & 32, 32);
}

// The filter narrows the found files of both kinds of search, but not the matched files
// searched again, and a changed filter needs no new find.
TEST_F(RunFixture, FilterNarrowsTheFoundFilesOnly) {
  tree.Write("big.txt", "needle " + std::string(2000, 'x'));
  tree.Write("small.txt", "needle");
  tree.Write("tiny.txt", "n");
  TSearchCriteria criteria = Criteria();
  criteria.StringA = "needle";
  criteria.ShowMatches = false;
  Run(criteria);  // without a filter, so the found files come without their facts
  // Only big.txt and small.txt contain "needle".
  ASSERT_EQ(state.Results.FileNodeCount(), 2u);

  // A maximum of 1024 bytes leaves out big.txt, which is 2007 bytes. The late file is missed
  // because the unchanged key reuses the found files.
  criteria.Filter.FilterUseSize = true;
  criteria.Filter.FilterMaxSize = 1024;
  tree.Write("late.txt", "needle");
  Run(criteria);
  const std::string root = tree.RootText();
  EXPECT_EQ(Rows(), (std::vector<std::string>{root + "small.txt [1 match]"})) << "the found files are reused";
  EXPECT_EQ(host.counters.Found, 2) << "the busy dialog counts the files to scan";

  // The name listing keeps small.txt and tiny.txt, while the Found panel still counts all three
  // files.
  criteria.StringA = "";
  Run(criteria);
  EXPECT_EQ(Rows(), (std::vector<std::string>{root + "small.txt", root + "tiny.txt"}));
  EXPECT_EQ(state.MatchedFiles.Count(), 2u);
  EXPECT_EQ(host.LastStatus().Panels[1], " 3 Files Found") << "the count is of the found files before filtering";

  // Searching within the matched files ignores the filter.
  criteria.StringA = "n";
  // The minimum of 5 bytes would exclude tiny.txt, a 1-byte file, yet both matched files are
  // searched and match "n".
  criteria.Filter.FilterMinSize = 5;
  criteria.SearchWithinMatchedFiles = true;
  Run(criteria);
  EXPECT_EQ(state.Results.FileNodeCount(), 2u);
}

TEST_F(RunFixture, FilterThatLeavesNothingGivesNoMatchesForContentsAndNoNoticeByName) {
  tree.Write("a.txt", "abc");
  TSearchCriteria criteria = Criteria();
  criteria.Filter.FilterUseSize = true;
  // A 1 MiB minimum leaves nothing. A listing by name then shows no rows, while a search of
  // contents shows "No Matches Found".
  criteria.Filter.FilterMinSize = 1 << 20;
  Run(criteria);
  EXPECT_TRUE(Rows().empty());
  criteria.StringA = "abc";
  Run(criteria);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"*** No Matches Found ***"}));
}
