#pragma once
// Walks the Path folders into the found-file list: masks, exclusions, subfolders, in a fixed
// order (a folder's own files mask by mask, then its subfolders depth first).

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/FolderHandle.h"
#include "search/engine/walk/FileList.h"
#include "search/engine/walk/FoundFileHints.h"
#include "search/engine/walk/WalkVisitor.h"

namespace search {

// The criteria a find was made with; an unchanged key lets the next search skip the walk.
struct TFindKey {
  std::string Path;
  std::string Files;
  std::string ExcludeFiles;
  std::string ExcludeFolders;
  bool RecurseSubdirectories = false;
  bool operator==(const TFindKey&) const = default;
};

// True when the name matches any item of the ";"-separated exclusion list (ASCII folding).
bool IsExcludedName(const std::string& exclusions, const std::string& name);
// True when any separator-delimited piece of the text is an excluded folder name.
bool PathHasExcludedFolder(const std::string& excludeFolders, const std::string& pathText);

// What reading one folder gives: its files mask by mask, its notices, its subfolders (full
// paths ending with a separator) in listing order, and for each subfolder where to open it
// from (the folder itself while it is kept open, so that a tree of any depth can be walked).
struct TFolderContents {
  std::vector<TFileListEntry> files;
  std::vector<TFoundFileHints> fileHints;  // for each of the files
  std::vector<std::string> notices;
  std::vector<std::string> subfolders;
  std::vector<platform::fs::FolderAnchor> subfolderAnchors;
};

class TFolderWalkPool;

class TFileFinder {
 public:
  // Without `readFacts` the entries get only their paths (their facts unavailable): a search
  // of contents that filters nothing never needs them, and reading them costs a call per file.
  // With several threads a tree with subfolders is read in parallel (same order of results).
  // `scannedAsFound`: the files found are read as they come, so the walk keeps their folders
  // open for them (see TFoundFileHints) and leaves one of its workers standing by.
  TFileFinder(const TFindKey& key, TWalkVisitor& visitor, bool readFacts = true, unsigned threads = 1,
              bool scannedAsFound = false);

  // Walks every path item of the key, handing the files found and the notices to the visitor.
  // Returns false when the visitor said Quit.
  bool FindFiles();


  // Reads one folder (found at `where`, named `folder` in the results) without touching the
  // search; `keepGoing` is asked after every entry and stops the reading when it says false.
  // Safe to call from several threads at once.
  TFolderContents ReadFolder(const platform::fs::FolderAnchor& where, const std::string& folder,
                             const std::function<bool()>& keepGoing) const;

 private:
  // Whether the name matches any of the masks, letter case ignored (the masks are lower-case).
  static bool Matches(const std::vector<std::string>& lowerMasks, std::string_view name);
  // Hands a folder's files and notices to the visitor.
  void Publish(TFolderContents& contents);
  void WalkOneByOne(const std::string& folder);
  void WalkInParallel(TFolderWalkPool& pool, const std::string& folder);
  void ShowFolder(const std::string& folder);
  // Asks the visitor whether to go on; once it said Quit, the answer stays.
  bool KeepGoing(bool waiting = false);
  // The folder kept open for its subfolders, while few enough folders are held open.
  std::shared_ptr<const platform::fs::FolderHandle> KeepOpen(std::shared_ptr<const platform::fs::FolderHandle> folder) const;

  const TFindKey& key_;
  TWalkVisitor& visitor_;
  bool readFacts_;
  unsigned threads_;
  bool scannedAsFound_;
  std::string shown_;  // the folder last shown
  bool quit_ = false;
  std::vector<std::string> masks_;           // lower-cased
  std::vector<std::string> excludeFiles_;    // lower-cased
  std::vector<std::string> excludeFolders_;  // lower-cased
  std::shared_ptr<std::atomic<size_t>> heldFolders_;  // folders kept open for their subfolders
};

}  // namespace search
