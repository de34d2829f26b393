#include "platform/system/MemoryPages.h"

#include <cstdint>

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
  if (pages.size > 0) madvise(pages.begin, pages.size, MADV_POPULATE_WRITE);
}

}  // namespace platform::system
