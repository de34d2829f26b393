/*
 * Tests file-list entries, which are written as '|'-separated text, read back from damaged text,
 * and filled from files on disk. It also tests how tree rows display and save, how the save
 * separator is chosen, and a whole result tree saved and loaded again. TempTree supplies real
 * files, so sizes and dates come from the disk.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <utility>

#include "search/engine/walk/FileList.h"
#include "search/engine/results/ResultTree.h"
#include "search/engine/results/TreeViewObject.h"
#include "support/TempTree.h"

using namespace search;

// The doubles carry many significant digits, so any rounding in the text form would break the
// equality check.
TEST(FileList, EntriesReadBackBitForBitUnderAnyLocale) {
  const TFileListEntry entry{"/data/a|b.txt", 123456789012LL, 38000.123456789012345,
                             45270.999999999993, 1e-12, 2081};
  // Passing nullptr only queries the locale. The result is copied because the next setlocale call
  // may overwrite the returned string.
  const char* old = setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  // A locale with a decimal comma must change nothing; scripts/install-deps generates it.
  ASSERT_NE(setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "the locale de_DE.UTF-8 is missing: run scripts/install-deps";
  const std::string text = entry.Encode();
  const TFileListEntry decoded = TFileListEntry::Decode(text);
  // The old locale is put back before the checks, so later tests do not run with a decimal comma.
  setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text.find(','), std::string::npos) << text;
  EXPECT_EQ(decoded, entry);
}

TEST(FileList, TextFormAndDamagedEntries) {
  const TFileListEntry entry{"/x/y.txt", 5, 38000.5, 0, 0, 32};
  // Fields come in constructor order, joined by '|', and 38000.5 is written without trailing
  // zeros.
  EXPECT_EQ(entry.Encode(), "/x/y.txt|5|38000.5|0|0|32");
  // An unreadable size or attributes field becomes -1 and an unreadable date becomes 0, while
  // readable fields are kept, as Modified 1 shows. A text without any '|' yields only the name.
  const TFileListEntry damaged = TFileListEntry::Decode("/x/y.txt|abc|zz|1|2|q");
  EXPECT_EQ(damaged.FileName, "/x/y.txt");
  EXPECT_EQ(damaged.Size, -1);
  EXPECT_EQ(damaged.Created, 0);
  EXPECT_EQ(damaged.Modified, 1);
  EXPECT_EQ(damaged.Attributes, -1);
  EXPECT_EQ(TFileListEntry::Decode("only-a-name").FileName, "only-a-name");
}

// A file that cannot be read is still appended, with -1 for size and attributes and 0 for the
// modified date.
TEST(FileList, AddFileReadsWhatItCanAndAlwaysAppends) {
  TempTree tree;
  const auto path = tree.Write("a.txt", "abc");
  TFileList list;
  list.AddFile(path.string());
  list.AddFile(tree.RootText() + "vanished.txt");
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.GetEntry(0).Size, 3);
  // Dates are day counts held as doubles, so any file written now is well past day 40000.
  EXPECT_GT(list.GetEntry(0).Modified, 40000);
  const TFileListEntry gone = list.GetEntry(1);
  EXPECT_EQ(gone.Size, -1);
  EXPECT_EQ(gone.Modified, 0);
  EXPECT_EQ(gone.Attributes, -1);
}

TEST(DisplayText, FileNodePluralsAndBrackets) {
  // Each case shows how plurals work and when brackets appear. A size of -1 hides the size, and
  // with neither matches nor a size shown there are no brackets at all.
  struct Case {
    int32_t matches;
    int64_t size;
    bool showSize;
    const char* expected;
  } cases[] = {
      {0, 10, false, "/a/f.txt"},
      {1, 1, true, "/a/f.txt [1 match, 1 byte]"},
      {2, 0, true, "/a/f.txt [2 matches, 0 bytes]"},
      {0, 2, true, "/a/f.txt [2 bytes]"},
      {100, -1, true, "/a/f.txt [100 matches]"},
      {0, -1, true, "/a/f.txt"},
  };
  for (const Case& c : cases) {
    TTreeViewFile file("/a/f.txt", c.size, 0, 0, 0, c.matches);
    TDisplayOptions options;
    options.ShowFileSize = c.showSize;
    EXPECT_EQ(file.GetDisplayText(options), c.expected);
  }
}

TEST(DisplayText, DatesInTheLocaleFormatWithoutMidnight) {
  setlocale(LC_TIME, "C");
  // The three dates come before the match count. The creation date 38000.0 is a whole day, so no
  // time is shown, and 38000.5 adds 12:00:00. The zero access date is left out even though it is
  // asked for.
  TTreeViewFile file("/a/f.txt", 7, 38000.0, 38000.5, 0, 3);
  TDisplayOptions options;
  options.ShowFileCreationDate = options.ShowFileModifiedDate = options.ShowFileAccessedDate = true;
  EXPECT_EQ(file.GetDisplayText(options), "/a/f.txt [3 matches, created 01/14/04, modified 01/14/04 12:00:00]");
}

// Brackets and commas inside the path are printed as they are; only the suffix that is added
// follows the bracket rules.
TEST(DisplayText, BracketRulesNeverTouchThePath) {
  TTreeViewFile file("/a/[, x]/[]y.txt", 1, 0, 0, 0, 0);
  EXPECT_EQ(file.GetDisplayText({}), "/a/[, x]/[]y.txt");
  TDisplayOptions options;
  options.ShowFileSize = true;
  EXPECT_EQ(file.GetDisplayText(options), "/a/[, x]/[]y.txt [1 byte]");
}

TEST(DisplayText, LinesAndErrors) {
  // A row is '*' for a match or a space otherwise, then the number right-aligned in five places, a
  // space, and the text. Numbers wider than five are not padded, so 123456 follows the '*'
  // directly.
  EXPECT_EQ(TTreeViewFileLine("abc", true, 10).GetDisplayText({}), "*   10 abc");
  EXPECT_EQ(TTreeViewFileLine("abc", false, 7).GetDisplayText({}), "     7 abc");
  EXPECT_EQ(TTreeViewFileLine("x", true, 123456).GetDisplayText({}), "*123456 x");
  // Right-aligned in five places; longer numbers, and the negative ones no scan makes, as they are.
  const std::pair<int64_t, const char*> numbers[] = {{0, "     0 x"},          {9, "     9 x"},
                                                     {99999, " 99999 x"},      {100000, " 100000 x"},
                                                     {-5, "    -5 x"},         {-1234, " -1234 x"},
                                                     {-12345, " -12345 x"},    {INT64_MAX, " 9223372036854775807 x"},
                                                     {INT64_MIN, " -9223372036854775808 x"}};
  for (const auto& [number, row] : numbers) EXPECT_EQ(TTreeViewFileLine("x", false, number).GetDisplayText({}), row);
  EXPECT_EQ(TTreeViewError("*** No Files Found ***").GetDisplayText({}), "*** No Files Found ***");
}

TEST(SaveText, SeparatorIsFirstCandidateAbsentFromTheText) {
  // The save text is the separator, the class name and the fields. A matched line saves -1 and an
  // unmatched one saves 0. A file row saves its path and match count but not its size.
  EXPECT_EQ(TTreeViewFileLine("a b", true, 3).GetSaveText(), "|TTreeViewFileLine|a b|3|-1");
  EXPECT_EQ(TTreeViewFileLine("a|b", false, 3).GetSaveText(), "!TTreeViewFileLine!a|b!3!0");
  EXPECT_EQ(TTreeViewError("a|b!c").GetSaveText(), "%TTreeViewError%a|b!c");
  EXPECT_EQ(TTreeViewFile("/p", 0, 0, 0, 0, 4).GetSaveText(), "|TTreeViewFile|/p|4");
  // Every candidate present: the backslash is used.
  const std::string all = "|!%*?/#~@{[}]<,>.;\"\xA3$^&()-_=+\xAC:\\";
  EXPECT_EQ(ChooseSaveSeparator(all), '\\');
  EXPECT_EQ(ChooseSaveSeparator("|!%*?/#~@{[}]<,>.;"), '"');
}

TEST(ResultTree, SaveAndLoadRoundTrip) {
  TempTree files;
  const std::string path = files.Write("f.txt", "12345").string();
  TResultTree tree;
  TResultNode& file = tree.AddFileNode(std::make_unique<TTreeViewFile>(path, 3));
  TResultTree::AddLineNode(file, "before | bar", false, 9);
  TResultTree::AddLineNode(file, "", false, 10);
  TResultTree::AddLineNode(file, "match !|%", true, 11);
  tree.AddErrorNode("*** Error reading /x: Permission denied ***");
  std::vector<std::string> texts;
  tree.SaveResultNodes(texts);
  // Five texts: one file, its three lines and the error.
  ASSERT_EQ(texts.size(), 5u);

  TResultTree loaded;
  // Loading with true leaves file nodes expanded and reads each file's size from disk again.
  loaded.LoadResultNodes(texts, true);
  const TDisplayOptions sized{true, false, false, false};
  EXPECT_EQ(loaded.DisplayTexts(sized), tree.DisplayTexts(sized));
  EXPECT_EQ(loaded.At(0).File()->Size, 5);  // read afresh from disk
  EXPECT_TRUE(loaded.At(0).Expanded);
  std::vector<std::string> again;
  loaded.SaveResultNodes(again);
  // The saved file text holds no size, so the newer size from disk does not change the texts saved
  // again.
  EXPECT_EQ(again, texts);
}
