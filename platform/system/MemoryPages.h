#pragma once
// Memory in whole pages: their size, and large blocks about to be filled at once.

#include <atomic>
#include <cstddef>
#include <thread>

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

// Has the system back the whole pages inside [data, data + size) with memory, on another
// thread, front to back, while the caller fills them: the system clears each page it hands
// out, and filling hundreds of megabytes then waits on neither that nor a fault per page. A
// hint only: a page the caller reaches first is made as it is written, and nothing happens
// where the system cannot. Stops and is joined when it goes.
class TPrefaultAhead {
 public:
  TPrefaultAhead(void* data, size_t size);
  ~TPrefaultAhead();
  TPrefaultAhead(const TPrefaultAhead&) = delete;
  TPrefaultAhead& operator=(const TPrefaultAhead&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace platform::system
