#pragma once
// An open folder kept so that what lies below it can be opened relative to it: one path step
// for the system instead of the whole path, and no limit on how deep a tree may go.

#include <cstddef>
#include <memory>
#include <string>

namespace platform::fs {

class FolderHandle {
 public:
  explicit FolderHandle(int descriptor) : descriptor_(descriptor) {}
  ~FolderHandle();
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// Where a folder is: below an open folder (none: the working folder, or the root for an
// absolute path) at a relative path.
struct FolderAnchor {
  std::shared_ptr<const FolderHandle> base;
  std::string relative;

  // The anchor of a folder below this one.
  FolderAnchor Below(const std::string& name) const;
};

// How many folders a walk may keep open at once: a share of the process's descriptors that
// leaves plenty for the files being read.
size_t FolderHandleBudget();

// Grows the process's descriptor table at once to hold the budget of open folders and the
// files read beside them. The system grows it one doubling at a time otherwise, and once
// threads run, each doubling waits for every processor to pass a quiescent point while every
// thread that opens a file waits with it: milliseconds each, many times in a walk. The table
// never shrinks, so later calls cost four quick system calls.
void ReserveDescriptorTable();

}  // namespace platform::fs
