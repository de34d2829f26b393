#pragma once
// Where a search's results go as they are found: the rows of each listed file and the notices,
// between the search's beginning and its end. The window's results tree, search-cli's row
// writer and the tests are sinks; the run knows none of them.

#include <string>

#include "search/engine/results/SortOptions.h"
#include "search/engine/results/TreeViewObject.h"
#include "search/engine/scanning/FileScan.h"
#include "search/engine/walk/FileList.h"

namespace search {

class TResultsSink {
 public:
  virtual ~TResultsSink() = default;

  // A search begins: what an earlier one gave is gone.
  virtual void Begin() {}
  // A matched file with the lines its scan listed (none without Show matched lines); called
  // once per file, never per line. The sink may take the lines' texts (TFileScanResult::TakeText).
  virtual void File(TTreeViewFile&& file, TFileScanResult& lines) = 0;
  // The files of a search by name: each a row of its own, without lines.
  virtual void Files(const TFileList& files) = 0;
  // A notice row: a folder or file that could not be read, "*** No Files Found ***"...
  virtual void Notice(std::string text) = 0;
  // The search has ended (it ran, to its end or until cancelled); a sink that keeps its rows
  // orders them by `sort`.
  virtual void Finish(const TSortOptions& sort) { static_cast<void>(sort); }
};

}  // namespace search
