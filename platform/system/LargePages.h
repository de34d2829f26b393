#pragma once
// Large blocks of memory that are about to be filled at once.

#include <cstddef>

namespace platform::system {

// Asks the system to back the whole pages inside [data, data + size) with large pages when it
// can: filling hundreds of megabytes then takes one fault per large page instead of one per
// small one. A hint only, for memory not yet touched.
void PreferLargePages(void* data, size_t size);

}  // namespace platform::system
