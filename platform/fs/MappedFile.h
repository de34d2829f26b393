#pragma once
// A file's content mapped into memory, to be read where it lies instead of being copied.
// Mapped pages can vanish under the reader: when the file shrinks meanwhile (or its disk
// fails), touching a page past its end would end the whole program with SIGBUS. Such a touch
// is caught on the thread that holds the mapping: from that page on the mapping reads as
// zeros, and Damaged() says the content seen was not the file's, so it must be read again.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform::fs {

class MappedFile {
 public:
  // Maps the first `length` bytes of the open file `descriptor`, read-only. A thread holds at
  // most one mapping at a time (a second one is not made); other threads read it only while
  // they hold a ThreadGuard for it.
  MappedFile(int descriptor, size_t length);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool Mapped() const { return data_ != nullptr; }
  const char* Data() const { return static_cast<const char*>(data_); }
  size_t Size() const { return length_; }
  // Whether a page could not be read: the file shrank or its disk failed.
  bool Damaged() const { return guard_.damaged.load(); }
  // The pages wholly inside [from, to) will not be read again: their memory is given back.
  void Release(size_t from, size_t to) const;

  // What the bus-error handler knows of a thread's mapping.
  struct Guard {
    uintptr_t begin = 0;
    uintptr_t end = 0;  // rounded up to whole pages
    std::atomic<bool> damaged{false};  // lock-free, so the handler may set it, on any thread
  };
  static_assert(std::atomic<bool>::is_always_lock_free);

  // Lets the thread that makes it read the mapping, guarded as the mapping's own thread is,
  // until it goes. Guards nothing on a thread that holds another mapping or guard already.
  class ThreadGuard {
   public:
    explicit ThreadGuard(const MappedFile& file);
    ~ThreadGuard();
    ThreadGuard(const ThreadGuard&) = delete;
    ThreadGuard& operator=(const ThreadGuard&) = delete;

   private:
    bool registered_ = false;
  };

 private:
  void* data_ = nullptr;
  size_t length_ = 0;
  mutable Guard guard_;  // the handler marks it damaged, from any guarded thread
};

}  // namespace platform::fs
