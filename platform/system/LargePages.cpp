/*
 * Asks the kernel to use 2 MiB pages for the part of a memory range made of whole aligned 2 MiB
 * blocks.
 */
#include "platform/system/LargePages.h"

#include <cstdint>

#include <sys/mman.h>

namespace platform::system {

void PreferLargePages(void* data, size_t size) {
  constexpr uintptr_t kLargePage = 2 * 1024 * 1024;
  // The start rounds up and the end rounds down, so a range without a whole block makes no call.
  const auto begin = (reinterpret_cast<uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kLargePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace platform::system
