#pragma once
// Large blocks of memory that are about to be filled at once.

#include <cstddef>

namespace platform::system {

// Has the system back the whole pages inside [data, data + size) with memory now, in one
// call, rather than one fault per page as they are first written: filling hundreds of
// megabytes then costs far less. A hint only; nothing happens where the system cannot.
void PrefaultForWriting(void* data, size_t size);

}  // namespace platform::system
