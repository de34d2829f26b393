#pragma once
// What the walk hands out as it goes, and what it is told back: the folder it is in, each file
// found, each notice out; go on or quit back. The walk knows nothing of the search that uses it.

#include <string>

#include "search/engine/walk/FileList.h"
#include "search/engine/walk/FoundFileHints.h"

namespace search {

enum class TWalkAnswer { Continue, Quit };

class TWalkVisitor {
 public:
  virtual ~TWalkVisitor() = default;

  // The folder the walk is in now, without its trailing separator, for showing: each folder as
  // it is entered, and once it is done the one shown before it ("" before the first).
  virtual void InFolder(const std::string& folder) = 0;
  // A file found, in walk order, with what the walk learnt of it.
  virtual void FileFound(TFileListEntry file, const TFoundFileHints& hints) = 0;
  // A folder that could not be read, as the notice to list.
  virtual void Notice(std::string text) = 0;
  // One item of the path list is walked.
  virtual void PathDone() {}
  // Asked after every entry read and between folders, often: it must be cheap. `waiting` when
  // the walk waits for its workers (then about every 20 ms).
  virtual TWalkAnswer Poll(bool waiting = false) = 0;
};

}  // namespace search
