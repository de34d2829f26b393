#include "platform/fs/ReadOnlyFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "platform/fs/PathAt.h"

namespace platform::fs {
namespace {

// Calls a read again for as long as a signal interrupts it.
template <typename Call>
ssize_t Retrying(Call call) {
  ssize_t count;
  do {
    count = call();
  } while (count < 0 && errno == EINTR);
  return count;
}

int TypeError(mode_t mode) {
  if (S_ISDIR(mode)) return EISDIR;
  return S_ISREG(mode) ? 0 : ReadOnlyFile::kNotRegularFile;
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile() {
  if (descriptor_ >= 0) close(descriptor_);
}

int ReadOnlyFile::Open(const std::string& path, const FolderHandle* folder, bool listedAsRegular) {
  if (folder != nullptr) {
    // The name ends the path, so it ends where the path's text does: no copy is needed.
    const std::string_view name = FileNamePart(path);
    return OpenAt(folder->Descriptor(), path.c_str() + (path.size() - name.size()), listedAsRegular);
  }
  const PathAt at(AT_FDCWD, path);
  if (at.Error() != 0) return at.Error();
  return OpenAt(at.Folder(), at.Name(), listedAsRegular);
}

int ReadOnlyFile::OpenAt(int folder, const char* name, bool listedAsRegular) {
  if (!listedAsRegular) {
    struct statx before {};
    if (statx(folder, name, AT_STATX_SYNC_AS_STAT, STATX_TYPE, &before) != 0) return errno;
    if (const int error = TypeError(before.stx_mode); error != 0) return error;
  }
  // O_NONBLOCK: should the file be swapped for a pipe after the check, opening it cannot block.
  descriptor_ = openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor_ < 0) return errno;
  if (statx(descriptor_, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &info_) != 0) {
    return errno;
  }
  return TypeError(info_.stx_mode);
}

int64_t ReadOnlyFile::Read(char* into, size_t size, int& error) {
  if (readAll_) return 0;
  int64_t count = 0;
  if (firstRead_) {
    firstRead_ = false;
    // A file whose size says nothing may give its content only to a plain read.
    if (SizeHint() > 0) count = ReadIfCached(into, size, -1);
  }
  if (count == 0) count = Retrying([&] { return read(descriptor_, into, size); });
  if (count < 0) {
    error = errno;
    return count;
  }
  read_ += count;
  // A file on a disk that gave fewer bytes than asked for, and so all its size said, is at its
  // end: the read that would give nothing is spared (most files are read in one).
  readAll_ = static_cast<size_t>(count) < size && read_ == SizeHint() && TakesDiskSpace();
  return count;
}

// Reads what the page cache holds at `offset` (-1: at the file's position) without waiting:
// nothing when it holds nothing there (the disk would be waited on: noted), or when the file
// system cannot tell.
int64_t ReadOnlyFile::ReadIfCached(char* into, size_t size, int64_t offset) {
  iovec piece{into, size};
  const ssize_t count = Retrying([&] { return preadv2(descriptor_, &piece, 1, offset, RWF_NOWAIT); });
  waitedOnDisk_ = count < 0 && errno == EAGAIN;
  return count > 0 ? count : 0;
}

void ReadOnlyFile::LearnWhetherCached() {
  firstRead_ = false;
  char byte;
  ReadIfCached(&byte, 1, 0);
}

bool ReadOnlyFile::HasByteAt(int64_t offset) {
  char byte;
  return Retrying([&] { return pread(descriptor_, &byte, 1, offset); }) > 0;
}

void ReadOnlyFile::WillReadSequentially() {
  if (descriptor_ >= 0) posix_fadvise(descriptor_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

}  // namespace platform::fs
