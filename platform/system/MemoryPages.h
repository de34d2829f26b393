#pragma once
// Memory in whole pages: their size, and large blocks about to be filled at once.

#include <cstddef>

namespace platform::system {

// The size of a memory page.
size_t PageSize();

// The whole pages inside [data, data + size): where they begin and how many bytes they take
// (none when no page lies wholly inside).
struct TPageSpan {
  void* begin = nullptr;
  size_t size = 0;
};
TPageSpan WholePagesInside(const void* data, size_t size);

// Has the system back the whole pages inside [data, data + size) with memory now, in one
// call, rather than one fault per page as they are first written: filling hundreds of
// megabytes then costs far less. A hint only; nothing happens where the system cannot.
void PrefaultForWriting(void* data, size_t size);

}  // namespace platform::system
