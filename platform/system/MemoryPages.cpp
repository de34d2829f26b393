#include "platform/system/MemoryPages.h"

#include <cstdint>
#include <system_error>
#include <thread>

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

void PrefaultForWriting(void* data, size_t size) {
  const TPageSpan pages = WholePagesInside(data, size);
  if (pages.size == 0) return;
  // The system clears every page it hands out; for a large block a second core clears half.
  constexpr size_t kShared = size_t{64} << 20;
  size_t here = pages.size;
  std::thread helper;
  if (pages.size >= kShared && std::thread::hardware_concurrency() > 1) {
    const size_t half = (pages.size / 2) & ~(PageSize() - 1);
    try {
      helper = std::thread([=] {
        madvise(static_cast<char*>(pages.begin) + half, pages.size - half, MADV_POPULATE_WRITE);
      });
      here = half;
    } catch (const std::system_error&) {  // no thread to be had: all of it here
    }
  }
  madvise(pages.begin, here, MADV_POPULATE_WRITE);
  if (helper.joinable()) helper.join();
}

}  // namespace platform::system
