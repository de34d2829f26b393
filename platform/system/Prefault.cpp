/*
 * Prefaults, with one madvise call, the whole pages inside a block, rounding its start up and its
 * end down to page size; no whole page means no call.
 */
#include "platform/system/Prefault.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace platform::system {

void PrefaultForWriting(void* data, size_t size) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + size) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

}  // namespace platform::system
