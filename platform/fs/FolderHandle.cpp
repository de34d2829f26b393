#include "platform/fs/FolderHandle.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace platform::fs {

FolderHandle::~FolderHandle() {
  if (descriptor_ >= 0) close(descriptor_);
}

namespace {

// How many descriptors the process may hold; none when it cannot tell or there is no limit.
std::optional<size_t> DescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<size_t>(limit.rlim_cur);
}

}  // namespace

size_t FolderHandleBudget() {
  static const size_t budget = [] {
    const std::optional<size_t> limit = DescriptorLimit();
    return limit ? std::clamp<size_t>(*limit / 4, 16, 4096) : size_t{1024};
  }();
  return budget;
}

void ReserveDescriptorTable() {
  // The files being read at once: a few per reading thread, and what the program holds open.
  constexpr size_t kFilesBeside = 256;
  size_t wanted = FolderHandleBudget() + kFilesBeside;
  if (const std::optional<size_t> limit = DescriptorLimit()) wanted = std::min(wanted, *limit);
  const int source = open("/", O_PATH | O_CLOEXEC);
  if (source < 0) return;
  // The lowest free descriptor from there on: none in use is touched. Beyond the limit the
  // call fails, and the table grows as it must later.
  const int high = fcntl(source, F_DUPFD_CLOEXEC, static_cast<int>(wanted) - 1);
  if (high >= 0) close(high);
  close(source);
}

FolderAnchor FolderAnchor::Below(const std::string& name) const {
  std::string path = relative;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return {base, path + name};
}

}  // namespace platform::fs
