#include "platform/fs/FolderHandle.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

using namespace platform::fs;

namespace {

// The descriptor slots the system has made room for (FDSize in /proc/self/status).
size_t DescriptorTableSize() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("FDSize:", 0) == 0) return std::stoul(line.substr(7));
  }
  return 0;
}

}  // namespace

TEST(FolderHandle, TheDescriptorTableIsGrownAtOnceAndNoDescriptorInUseIsTouched) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  size_t wanted = FolderHandleBudget() + 256;
  if (limit.rlim_cur != RLIM_INFINITY) wanted = std::min<size_t>(wanted, limit.rlim_cur);
  const int lowest = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowest, 0);
  close(lowest);

  ReserveDescriptorTable();
  EXPECT_GE(DescriptorTableSize(), wanted);
  // It leaves no descriptor behind.
  const int next = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(next, 0);
  EXPECT_EQ(next, lowest);

  // A descriptor in use at the very slot the reservation aims at stays open.
  const int atTop = fcntl(next, F_DUPFD_CLOEXEC, static_cast<int>(wanted) - 1);
  close(next);
  ASSERT_EQ(atTop, static_cast<int>(wanted) - 1);
  ReserveDescriptorTable();
  EXPECT_EQ(fcntl(atTop, F_GETFD), FD_CLOEXEC);
  close(atTop);
}
