// Tested by tests/engine/FileFinderTest.cpp.

#include "search/engine/walk/FileFinder.h"

#include "platform/fs/FileSystem.h"
#include "search/engine/bytes/AsciiFolding.h"
#include "search/engine/walk/FolderWalkPool.h"
#include "search/engine/TextRules.h"

namespace search {
namespace fs = platform::fs;
namespace {

// Splits the list and lower-cases each item once, so the finder's per-entry checks only have to
// match against ready lower-case masks.
std::vector<std::string> LowerItems(const std::string& list) {
  std::vector<std::string> items = ListItems(list);
  for (std::string& item : items) item = AsciiLower(item);
  return items;
}

}  // namespace

// Unlike the finder's own lists, nothing is cached: the list is split and both sides are
// lower-cased on every call. A list with no items never enters the loop, so nothing is excluded.
bool IsExcludedName(const std::string& exclusions, const std::string& name) {
  const std::string lowerName = AsciiLower(name);
  for (const std::string& item : ListItems(exclusions)) {
    if (MatchesMask(AsciiLower(item), lowerName)) return true;
  }
  return false;
}

// Each piece between two separators is tested as a whole name, so a mask matches one level of the
// path and never a span that crosses a separator.
bool PathHasExcludedFolder(const std::string& excludeFolders, const std::string& pathText) {
  for (const std::string& piece : SplitText(pathText, std::string(1, fs::kSeparator))) {
    if (IsExcludedName(excludeFolders, piece)) return true;
  }
  return false;
}

// The masks and exclusions are lower-cased here once, not per entry. The held-folder counter is
// shared so that the deleters of handles handed out by KeepOpen can still reach it after the
// finder is gone.
TFileFinder::TFileFinder(const TFindKey& key, TWalkVisitor& visitor, bool readFacts, unsigned threads,
                         bool scannedAsFound)
    : key_(key),
      visitor_(visitor),
      readFacts_(readFacts),
      threads_(threads),
      scannedAsFound_(scannedAsFound),
      masks_(LowerItems(key.Files)),
      excludeFiles_(LowerItems(key.ExcludeFiles)),
      excludeFolders_(LowerItems(key.ExcludeFolders)),
      heldFolders_(std::make_shared<std::atomic<size_t>>(0)) {}

// Stops at the first mask that matches. An empty list matches nothing, so an empty exclusion list
// excludes no entry.
bool TFileFinder::Matches(const std::vector<std::string>& lowerMasks, std::string_view name) {
  for (const std::string& mask : lowerMasks) {
    if (MatchesMask(mask, name, true)) return true;
  }
  return false;
}

// Once `quit_` is set, the visitor is no longer polled. `waiting` is true only from the parallel
// walk's idle callback.
bool TFileFinder::KeepGoing(bool waiting) {
  if (!quit_) quit_ = visitor_.Poll(waiting) == TWalkAnswer::Quit;
  return !quit_;
}

// `shown_` lets both walks put back the folder that was shown before they went down into a
// subtree.
void TFileFinder::ShowFolder(const std::string& folder) {
  shown_ = folder;
  visitor_.InFolder(folder);
}

bool TFileFinder::FindFiles() {
  // Before any thread of the walk or the scan starts: folders are kept open by the thousand.
  fs::ReserveDescriptorTable();
  // Without recursion there is only the one folder to read, so the pool is built only when there
  // are several threads and subfolders to share among them.
  std::unique_ptr<TFolderWalkPool> pool;
  // While the files found are scanned as they come, one worker of the walk stands by.
  if (threads_ > 1 && key_.RecurseSubdirectories) {
    pool = std::make_unique<TFolderWalkPool>(*this, threads_, scannedAsFound_ ? 1 : 0);
  }
  // `PathDone` follows every item that was walked, even one stopped part-way; the next pass of the
  // loop then breaks on the visitor's Quit.
  for (const std::string& item : ListItems(key_.Path)) {
    if (!KeepGoing()) break;
    if (pool) {
      WalkInParallel(*pool, item);
    } else {
      WalkOneByOne(item);
    }
    visitor_.PathDone();
  }
  return KeepGoing();
}

// The slot is reserved with `fetch_add` before the budget is checked and given back when over, so
// threads calling at once never hold more than the budget between them. Example: with a budget of
// 1000 and 1000 held, `fetch_add` returns 1000, so the count goes back to 1000 and nullptr is
// returned. A null folder returns nullptr without touching the count.
std::shared_ptr<const fs::FolderHandle> TFileFinder::KeepOpen(std::shared_ptr<const fs::FolderHandle> folder) const {
  if (!folder || heldFolders_->fetch_add(1) >= fs::FolderHandleBudget()) {
    if (folder) --*heldFolders_;
    return nullptr;
  }
  // The handle shared out counts as held until its last user lets it go.
  return std::shared_ptr<const fs::FolderHandle>(folder.get(), [folder, held = heldFolders_](const fs::FolderHandle*) mutable {
    folder.reset();
    --*held;
  });
}

TFolderContents TFileFinder::ReadFolder(const fs::FolderAnchor& where, const std::string& folder,
                                        const std::function<bool()>& keepGoing) const {
  TFolderContents contents;
  // The folder is read once; its entries serve every mask and then the subfolder step.
  fs::FolderListing listing(where);
  std::vector<fs::FolderEntry> entries;
  // All the entries are gathered first, so the listing is walked only once for every mask and for
  // the subfolder step.
  for (fs::FolderEntry entry; listing.Next(entry);) entries.push_back(std::move(entry));
  // An open error takes precedence over a read error.
  const int error = listing.OpenError() != 0 ? listing.OpenError() : listing.ReadError();

  contents.files.reserve(entries.size());
  contents.fileHints.reserve(entries.size());

  // The folder is kept open for its files and subfolders alike, when the budget allows.
  std::shared_ptr<const fs::FolderHandle> kept;
  bool asked = false;
  // `KeepOpen` is asked at most once, and only when first needed. A folder with no matching file
  // and no subfolder takes nothing from the budget.
  const auto keptFolder = [&] {
    if (!asked) kept = KeepOpen(listing.Handle());
    asked = true;
    return kept;
  };
  bool going = true;
  for (const std::string& mask : masks_) {
    for (size_t i = 0; i < entries.size() && going; ++i) {
      const fs::FolderEntry& e = entries[i];
      if (!e.isDirectory && !e.isFolderLink && MatchesMask(mask, e.name, true) && !Matches(excludeFiles_, e.name)) {
        const fs::FileFacts facts = readFacts_ ? listing.Facts(e.name) : fs::FileFacts{};
        contents.files.push_back(
            {folder + e.name, facts.size, facts.created, facts.modified, facts.accessed, facts.attributes});
        contents.fileHints.push_back({scannedAsFound_ ? keptFolder() : nullptr, e.isRegular});
      }
      // Asked after every entry, including entries that match nothing, so a huge folder can still
      // be stopped.
      going = keepGoing();
    }
    if (error != 0) contents.notices.push_back("*** " + SystemErrorText(error) + ": " + folder + " ***");
    // A stopped read returns what it found so far with no subfolders, so the walk goes no deeper
    // below this folder.
    if (!going) return contents;
  }
  if (key_.RecurseSubdirectories) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].isDirectory && !Matches(excludeFolders_, entries[i].name)) {
        keptFolder();
        contents.subfolders.push_back(folder + entries[i].name + fs::kSeparator);
        // While the folder is kept open, each subfolder is opened by name from its handle.
        // Otherwise its anchor is derived from this folder's own anchor.
        contents.subfolderAnchors.push_back(kept ? fs::FolderAnchor{kept, entries[i].name}
                                                 : where.Below(entries[i].name));
      }
    }
  }
  return contents;
}

void TFileFinder::Publish(TFolderContents& contents) {
  // The files are moved out, and `fileHints` is read at the same index because the two vectors
  // grow together in ReadFolder.
  for (size_t i = 0; i < contents.files.size(); ++i) visitor_.FileFound(std::move(contents.files[i]), contents.fileHints[i]);
  for (std::string& notice : contents.notices) visitor_.Notice(std::move(notice));
}

void TFileFinder::WalkInParallel(TFolderWalkPool& pool, const std::string& folder) {
  // The publish callback runs on this thread in walk order. Afterwards the folder that was shown
  // before the walk is put back.
  const std::string savedFolder = shown_;
  pool.Walk(
      fs::WithTrailingSeparator(folder),
      [this](const std::string& reached, TFolderContents& contents) {
        ShowFolder(fs::WithoutTrailingSeparators(reached));
        Publish(contents);
        return KeepGoing();
      },
      [this] { return KeepGoing(true); });
  ShowFolder(savedFolder);
}

// Depth first with a stack of its own rather than the call stack, so that no depth of tree
// can exhaust it.
void TFileFinder::WalkOneByOne(const std::string& folderText) {
  // Each frame remembers the folder shown before it was entered, so popping it restores that
  // folder.
  struct TFrame {
    std::string savedFolder;
    TFolderContents contents;
    size_t nextSubfolder = 0;
  };
  std::vector<TFrame> stack;
  const auto keepGoing = [this] { return KeepGoing(); };
  // The new frame is pushed only as the last step, so the caller's `top` and the subfolder name it
  // refers to stay valid while the folder is read.
  const auto enter = [&](const fs::FolderAnchor& where, const std::string& folder) {
    TFrame frame{shown_, {}, 0};
    ShowFolder(fs::WithoutTrailingSeparators(folder));
    frame.contents = ReadFolder(where, folder, keepGoing);
    Publish(frame.contents);
    stack.push_back(std::move(frame));
  };
  const std::string root = fs::WithTrailingSeparator(folderText);
  // The root has no open handle, so it is opened from its own path text.
  enter(fs::FolderAnchor{nullptr, root}, root);
  while (!stack.empty()) {
    TFrame& top = stack.back();
    // The index is advanced even when it is past the end; that frame is then popped below.
    const size_t next = top.nextSubfolder++;
    // Once KeepGoing says false, no deeper folder is entered, and the remaining frames pop one by
    // one, each restoring its shown folder.
    if (next < top.contents.subfolders.size() && KeepGoing()) {
      const fs::FolderAnchor where = std::move(top.contents.subfolderAnchors[next]);
      enter(where, top.contents.subfolders[next]);
      continue;
    }
    ShowFolder(top.savedFolder);
    stack.pop_back();
  }
}

}  // namespace search
