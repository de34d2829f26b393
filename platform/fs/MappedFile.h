#pragma once
// A file's content mapped into memory, to be read where it lies instead of being copied.
// Mapped pages can vanish under the reader: when the file shrinks meanwhile (or its disk
// fails), touching a page past its end would end the whole program with SIGBUS. Such a touch
// is caught on the thread that holds the mapping: from that page on the mapping reads as
// zeros, and Damaged() says the content seen was not the file's, so it must be read again.

#include <csignal>
#include <cstddef>
#include <cstdint>

namespace platform::fs {

class MappedFile {
 public:
  // Maps the first `length` bytes of the open file `descriptor`, read-only. A thread holds at
  // most one mapping at a time (a second one is not made) and only that thread may read it.
  MappedFile(int descriptor, size_t length);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool Mapped() const { return data_ != nullptr; }
  const char* Data() const { return static_cast<const char*>(data_); }
  size_t Size() const { return length_; }
  // Whether a page could not be read: the file shrank or its disk failed.
  bool Damaged() const { return guard_.damaged != 0; }
  // The pages wholly before `offset` will not be read again: their memory is given back.
  void Release(size_t offset);

  // What the bus-error handler knows of a thread's mapping.
  struct Guard {
    uintptr_t begin = 0;
    uintptr_t end = 0;  // rounded up to whole pages
    volatile sig_atomic_t damaged = 0;
  };

 private:
  void* data_ = nullptr;
  size_t length_ = 0;
  size_t released_ = 0;
  Guard guard_;
};

}  // namespace platform::fs
