#include "platform/system/MemoryPages.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include <sys/mman.h>
#include <unistd.h>

namespace platform::system {

size_t PageSize() {
  static const auto size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

TPageSpan WholePagesInside(const void* data, size_t size) {
  const uintptr_t page = PageSize();
  const auto start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t begin = (start + page - 1) & ~(page - 1);
  const uintptr_t end = (start + size) & ~(page - 1);
  if (end <= begin) return {};
  return {reinterpret_cast<void*>(begin), end - begin};
}

TPrefaultAhead::TPrefaultAhead(void* data, size_t size) {
  const TPageSpan pages = WholePagesInside(data, size);
  if (pages.size == 0 || std::thread::hardware_concurrency() < 2) return;
  try {
    thread_ = std::thread([this, pages] {
      // A step at a time, so that it stops soon once the caller is done.
      constexpr size_t kStep = size_t{8} << 20;
      auto* const begin = static_cast<char*>(pages.begin);
      for (size_t at = 0; at < pages.size && !stop_.load(std::memory_order_relaxed); at += kStep) {
        madvise(begin + at, std::min(kStep, pages.size - at), MADV_POPULATE_WRITE);
      }
    });
  } catch (const std::system_error&) {  // no thread to be had: the pages are made as they are written
  }
}

TPrefaultAhead::~TPrefaultAhead() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform::system
