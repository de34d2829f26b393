#include "platform/fs/MappedFile.h"

#include <algorithm>
#include <csignal>
#include <mutex>

#include <sys/mman.h>

#include "platform/system/MemoryPages.h"

namespace platform::fs {
namespace {

// The mapping of the thread the handler runs on. A bus error is delivered to the thread that
// caused it, so this is the only mapping it can be about.
thread_local MappedFile::Guard* threadGuard = nullptr;

// Set once, before the handler is installed; only read afterwards.
struct BusErrorHandling {
  struct sigaction previous {};
  uintptr_t pageSize = 4096;
};
BusErrorHandling handling;

// Passes a bus error that is none of ours on as if this handler had never been there.
void PassOn(int signal, siginfo_t* info, void* context) {
  const struct sigaction& previous = handling.previous;
  if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
    previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  } else {
    // The faulting access runs again on return and now gets the default action.
    sigaction(SIGBUS, &previous, nullptr);
  }
}

// A page of the thread's mapping that cannot be read is replaced, with the rest of the
// mapping, by zero pages (mmap is a plain system call here, safe in a handler), and the
// access runs again and reads zeros.
void OnBusError(int signal, siginfo_t* info, void* context) {
  MappedFile::Guard* guard = threadGuard;
  const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
  if (guard != nullptr && address >= guard->begin && address < guard->end) {
    const uintptr_t page = address & ~(handling.pageSize - 1);
    void* zeros = mmap(reinterpret_cast<void*>(page), guard->end - page, PROT_READ,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros != MAP_FAILED) {
      guard->damaged = true;
      return;
    }
  }
  PassOn(signal, info, context);
}

void InstallBusErrorHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    handling.pageSize = system::PageSize();
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &handling.previous);
  });
}

}  // namespace

MappedFile::MappedFile(int descriptor, size_t length) {
  if (length == 0 || threadGuard != nullptr) return;
  InstallBusErrorHandler();
  void* data = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, descriptor, 0);
  if (data == MAP_FAILED) return;
  madvise(data, length, MADV_SEQUENTIAL);  // read from start to end: the system reads ahead
  data_ = data;
  length_ = length;
  guard_.begin = reinterpret_cast<uintptr_t>(data);
  guard_.end = (guard_.begin + length + handling.pageSize - 1) & ~(handling.pageSize - 1);
  threadGuard = &guard_;
}

MappedFile::~MappedFile() {
  if (data_ == nullptr) return;
  if (threadGuard == &guard_) threadGuard = nullptr;
  munmap(data_, length_);
}

void MappedFile::Release(size_t from, size_t to) const {
  to = std::min(to, length_);
  if (data_ == nullptr || to <= from) return;
  const system::TPageSpan pages = system::WholePagesInside(Data() + from, to - from);
  // Only the page table entries go: a page touched again is found in the page cache.
  if (pages.size > 0) madvise(pages.begin, pages.size, MADV_DONTNEED);
}

MappedFile::ThreadGuard::ThreadGuard(const MappedFile& file) {
  if (threadGuard != nullptr || !file.Mapped()) return;
  threadGuard = &file.guard_;
  registered_ = true;
}

MappedFile::ThreadGuard::~ThreadGuard() {
  if (registered_) threadGuard = nullptr;
}

}  // namespace platform::fs
