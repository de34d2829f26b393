/*
 * Tests TFileFinder's walk over a TFindKey of folder paths, file masks, excluded file names,
 * excluded folders and a recurse flag. Find drives a finder with a RecordingVisitor and reports
 * found paths relative to the tree, plus notices. It covers mask rules, list parsing, walk order,
 * exclusions, links, missing folders, cancelling, and whether a parallel walk reproduces the
 * single-threaded order.
 */
#include "search/engine/walk/FileFinder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/RecordingVisitor.h"
#include "support/TempTree.h"

using namespace search;

namespace {

// Runs a find over the key and returns the found paths relative to the tree, plus the notices.
struct FindResult {
  // Paths with the tree's root prefix removed, in the order the visitor received them.
  std::vector<std::string> files;
  // Notice texts as the visitor recorded them.
  std::vector<std::string> notices;
};

// Drives one find on the given number of threads. rfind(..., 0) == 0 is a prefix test, so only
// paths under the tree are shortened.
FindResult Find(const TempTree& tree, TFindKey key, RecordingVisitor& visitor, unsigned threads = 1) {
  TFileFinder finder(key, visitor, true, threads);
  finder.FindFiles();
  FindResult result;
  for (std::string path : visitor.files) {
    if (path.rfind(tree.RootText(), 0) == 0) path = path.substr(tree.RootText().size());
    result.files.push_back(path);
  }
  result.notices = visitor.notices;
  return result;
}

// Uses a fresh visitor when the test needs no visitor state afterwards.
FindResult Find(const TempTree& tree, TFindKey key) {
  RecordingVisitor visitor;
  return Find(tree, std::move(key), visitor);
}

// For cases where only the set of files matters, not the walk order.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

TEST(FileFinder, MasksExtensionsAndDots) {
  TempTree tree;
  tree.Write("readme");
  tree.Write("a.htm");
  tree.Write("b.html");
  tree.Write("C.TXT");
  // "*.*" needs a dot, so readme is left out, while "*" takes it. "*.txt" finding C.TXT shows that
  // masks ignore case.
  EXPECT_EQ(Sorted(Find(tree, {tree.RootText(), "*.*", "", "", false}).files),
            (std::vector<std::string>{"C.TXT", "a.htm", "b.html"}));
  EXPECT_EQ(Sorted(Find(tree, {tree.RootText(), "*", "", "", false}).files),
            (std::vector<std::string>{"C.TXT", "a.htm", "b.html", "readme"}));
  EXPECT_EQ(Find(tree, {tree.RootText(), "*.htm", "", "", false}).files, std::vector<std::string>{"a.htm"});
  EXPECT_EQ(Find(tree, {tree.RootText(), "*.txt", "", "", false}).files, std::vector<std::string>{"C.TXT"});
}

TEST(FileFinder, WalkOrderIsMaskByMaskThenSubfoldersDepthFirst) {
  TempTree tree;
  tree.Write("top.c");
  tree.Write("top.h");
  tree.Write("sub/inner.c");
  tree.Write("sub/deeper/deep.h");
  // The top folder is searched with *.h, then *.c, before any subfolder, and subfolders are
  // entered depth first.
  const FindResult result = Find(tree, {tree.RootText(), "*.h;*.c", "", "", true});
  EXPECT_EQ(result.files,
            (std::vector<std::string>{"top.h", "top.c", "sub/inner.c", "sub/deeper/deep.h"}));
}

TEST(FileFinder, FileMatchedByTwoMasksIsListedTwice) {
  TempTree tree;
  tree.Write("abc.txt");
  // Each mask is a separate pass, so abc.txt is not deduplicated.
  EXPECT_EQ(Find(tree, {tree.RootText(), "a*;*.txt", "", "", false}).files.size(), 2u);
}

TEST(FileFinder, ListRulesForMasksAndPaths) {
  TempTree tree;
  tree.Write("one/a.txt");
  tree.Write("one/b.c");
  tree.Write("two/c.txt");
  const std::string one = tree.RootText() + "one";
  const std::string two = tree.RootText() + "two";
  // A blank or empty entry ends a list, so "*.c" after the blank is never tried and "two" after
  // ";;" is never walked. Leading spaces and a trailing slash on an entry are accepted.
  EXPECT_EQ(Find(tree, {one, "*.txt; ;*.c", "", "", false}).files, std::vector<std::string>{"one/a.txt"});
  EXPECT_EQ(Find(tree, {one + ";;" + two, "*.txt;", "", "", false}).files,
            std::vector<std::string>{"one/a.txt"});
  EXPECT_EQ(Find(tree, {one + "; " + two + "/", "*.txt", "", "", false}).files,
            (std::vector<std::string>{"one/a.txt", "two/c.txt"}));
}

TEST(FileFinder, ExclusionsFoldAsciiOnlyAndApplyAtAnyDepth) {
  TempTree tree;
  tree.Write("keep.txt");
  tree.Write("old.BAK");
  tree.Write("\xC3\xA9t\xC3\xA9.txt");  // été.txt
  tree.Write("Build/x.txt");
  tree.Write("src/build/y.txt");
  tree.Write("src/z.txt");
  // *.bak excludes old.BAK, but ÉTÉ.TXT does not exclude été.txt, since only ASCII letters fold.
  // "build" removes both Build/ and src/build/.
  const FindResult result =
      Find(tree, {tree.RootText(), "*.*", "*.bak;\xC3\x89T\xC3\x89.TXT", "build", true});
  EXPECT_EQ(Sorted(result.files),
            (std::vector<std::string>{"keep.txt", "src/z.txt", "\xC3\xA9t\xC3\xA9.txt"}));
}

TEST(FileFinder, HiddenAndSystemFilesAreFoundWithoutSubfolders) {
  TempTree tree;
  tree.Write(".hidden.txt");
  tree.Write("sub/no.txt");
  // Names starting with a dot are found, and sub/ is not searched because recursion is off.
  EXPECT_EQ(Find(tree, {tree.RootText(), "*.txt", "", "", false}).files,
            std::vector<std::string>{".hidden.txt"});
}

TEST(FileFinder, MissingFolderGivesOneNoticePerMaskAndTheWalkGoesOn) {
  TempTree tree;
  tree.Write("real/a.txt");
  const std::string missing = tree.RootText() + "missing";
  const FindResult result =
      Find(tree, {missing + ";" + tree.RootText() + "real", "*.txt;*.c", "", "", true});
  EXPECT_EQ(result.files, std::vector<std::string>{"real/a.txt"});
  // The folder is shown with a trailing slash, and it appears once for each of the two masks.
  const std::string notice = "*** No such file or directory: " + missing + "/ ***";
  EXPECT_EQ(result.notices, (std::vector<std::string>{notice, notice}));
}

TEST(FileFinder, FileInsteadOfFolderIsAnError) {
  TempTree tree;
  const std::string file = tree.Write("plain.txt").string();
  const FindResult result = Find(tree, {file, "*.*", "", "", false});
  // A regular file given as a search path gives one notice and no files.
  EXPECT_EQ(result.notices, std::vector<std::string>{"*** Not a directory: " + file + "/ ***"});
}

TEST(FileFinder, LinkedFoldersAreNotEnteredButLinkedFilesAreFound) {
  TempTree tree;
  tree.Write("real/a.txt");
  // The loop link points back at real/, so entering it would repeat the tree forever.
  std::filesystem::create_directory_symlink(tree.Root() / "real", tree.Root() / "real" / "loop");
  std::filesystem::create_symlink(tree.Root() / "real" / "a.txt", tree.Root() / "link.txt");
  EXPECT_EQ(Sorted(Find(tree, {tree.RootText(), "*", "", "", true}).files),
            (std::vector<std::string>{"link.txt", "real/a.txt"}));
}

TEST(FileFinder, CancelStopsTheWalkAtTheNextEntry) {
  TempTree tree;
  for (int i = 0; i < 50; ++i) tree.Write("d" + std::to_string(i) + "/f.txt");
  RecordingVisitor visitor;
  // The visitor asks to quit once it has been polled more than 20 times.
  visitor.quitWhen = [](RecordingVisitor& v) { return v.polls > 20; };
  const FindResult result = Find(tree, {tree.RootText(), "*.*", "", "", true}, visitor);
  EXPECT_LT(result.files.size(), 50u);
  EXPECT_EQ(visitor.folders.back(), "") << "the walk shows where it began once it quits";
}

TEST(FileFinder, ParallelWalkGivesTheOrderOfTheSingleThreadedWalk) {
  TempTree tree;
  for (int i = 0; i < 400; ++i) {
    std::string folder;
    // Row i sits i % 5 + 1 folders deep. For i = 7 that is d4/d5/d6/f7.c, since (49 + depth) % 9
    // gives 4, 5, 6 and 7 % 3 is nonzero.
    for (int depth = 0; depth <= i % 5; ++depth) folder += "d" + std::to_string((i * 7 + depth) % 9) + "/";
    tree.Write(folder + "f" + std::to_string(i) + (i % 3 ? ".c" : ".h"));
  }
  tree.MakeFolder("d1/skip/deeper");
  tree.Write("d1/skip/deeper/x.c");
  std::filesystem::create_symlink(tree.Root() / "nowhere", tree.Root() / "d2" / "dangling.c");
  // d3 lies under the root as well, so its files are reached twice, which is why more than 400 are
  // found.
  const std::string paths = tree.RootText() + ";" + tree.RootText() + "missing;" + tree.RootText() + "d3";
  const TFindKey key{paths, "*.h;*.c", "", "skip", true};
  RecordingVisitor visitor;
  const FindResult single = Find(tree, key, visitor, 1);
  EXPECT_GT(single.files.size(), 400u);
  for (unsigned threads : {2u, 3u}) {
    RecordingVisitor other;
    const FindResult parallel = Find(tree, key, other, threads);
    // Both files and notices must match the single-threaded run entry for entry.
    EXPECT_EQ(parallel.files, single.files) << threads;
    EXPECT_EQ(parallel.notices, single.notices) << threads;
  }
}

TEST(FileFinder, ExcludedFolderInPathText) {
  // Each folder name in the path text is compared whole, folding ASCII case and allowing masks,
  // across ';'-separated paths. So "builds" does not match "build", and an empty exclusion never
  // matches.
  EXPECT_TRUE(PathHasExcludedFolder("build", "/home/x/Build/"));
  EXPECT_TRUE(PathHasExcludedFolder("b*", "/a/x;/b/y/"));
  EXPECT_FALSE(PathHasExcludedFolder("build", "/home/x/builds/"));
  EXPECT_FALSE(PathHasExcludedFolder("", "/home/x/"));
  EXPECT_TRUE(IsExcludedName("*.bak;*.tmp", "X.TMP"));
  // The empty entry ends the list, so *.tmp is never reached.
  EXPECT_FALSE(IsExcludedName("*.bak;;*.tmp", "x.tmp"));
}
