// The program's command-line argument, and names dropped on the Path and Files boxes.

#include <gtest/gtest.h>

#include "search/engine/criteria/DroppedNames.h"
#include "search/engine/criteria/StartArgument.h"
#include "support/TempTree.h"

using namespace search;

// A tray word counts, ignoring case and surrounding blanks, only when useToolTray is true;
// otherwise "hide" is just a folder relative to "/start". Path lists are split at ';' and rejoined
// with "; ". Relative items are joined to the start folder, "." gives "/start/", and an item like
// "rm -rf ~" is only folder text.
TEST(StartArgument, TrayWordsFolderListsAndRelativeFolders) {
  const struct {
    const char* argument;
    bool useToolTray;
    bool tray;
    const char* path;
  } cases[] = {
      {"hide", true, true, ""},
      {"HIDE", true, true, ""},
      {" NoShow\t", true, true, ""},
      {"inactive", true, true, ""},
      {"tooltray", true, true, ""},
      {"hide", false, false, "/start/hide"},
      {"", true, false, ""},
      {"  ", false, false, ""},
      {"/srv/data; /home/me/src", true, false, "/srv/data; /home/me/src"},
      {" /Program Files/x ", false, false, "/Program Files/x"},
      {".", false, false, "/start/"},
      {"./sub;/abs", false, false, "/start/sub; /abs"},
      {"a;rm -rf ~", false, false, "/start/a; /start/rm -rf ~"},
      {"/", false, false, "/"},
  };
  for (const auto& c : cases) {
    // "/start" is the folder that relative items are taken from.
    const TStartRequest request = ParseStartArgument(c.argument, c.useToolTray, "/start");
    EXPECT_EQ(request.StartInTray, c.tray) << c.argument;
    EXPECT_EQ(request.Path, c.path) << c.argument;
  }
}

// A dropped file gives its folder and a dropped folder gives itself, each with a trailing '/' and
// each only once, in drop order. Folders that differ only in letter case are both kept.
TEST(DroppedNames, PathBoxTakesFoldersOnceInDropOrder) {
  TempTree tree;
  const std::string root = tree.RootText();
  tree.Write("Data/a.txt");
  tree.Write("Data/b.txt");
  tree.Write("data/c.txt");
  tree.Write("x/y.doc");
  EXPECT_EQ(PathBoxFromDrop({root + "Data/a.txt", root + "Data/b.txt"}), root + "Data/");
  EXPECT_EQ(PathBoxFromDrop({root + "Data", root + "x/y.doc"}), root + "Data/; " + root + "x/");
  EXPECT_EQ(PathBoxFromDrop({root + "Data", root + "data/c.txt"}), root + "Data/; " + root + "data/");
  EXPECT_EQ(PathBoxFromDrop({}), "");
}

// Only file names are taken, and a name equal to an earlier one ignoring case is dropped. A folder
// adds nothing, and a 300-character name comes through whole.
TEST(DroppedNames, FilesBoxTakesFileNamesOnceIgnoringCase) {
  TempTree tree;
  const std::string root = tree.RootText();
  tree.Write("Data/a.txt");
  tree.Write("Other/A.TXT");
  const std::string longName(300, 'n');
  tree.Write("Data/" + longName);
  EXPECT_EQ(FilesBoxFromDrop({root + "Data/a.txt", root + "Other/A.TXT", root + "Data"}), "a.txt");
  EXPECT_EQ(FilesBoxFromDrop({root + "Data"}), "");
  EXPECT_EQ(FilesBoxFromDrop({root + "Data/" + longName}), longName);
}
