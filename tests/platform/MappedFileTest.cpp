// A mapped file whose pages vanish (the file shrank) reads as zeros on the thread that holds
// it, instead of ending the program; any other bus error still ends it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <thread>

#include "platform/fs/MappedFile.h"
#include "support/TempTree.h"

using platform::fs::MappedFile;

namespace {

// Large enough that its last byte lies well past the 10 bytes kept after truncating.
constexpr size_t kSize = 64 * 1024;

int OpenForReading(const std::filesystem::path& path) { return open(path.c_str(), O_RDONLY | O_CLOEXEC); }

}  // namespace

TEST(MappedFile, PagesPastTheEndOfAShrunkFileReadAsZeros) {
  TempTree tree;
  const auto path = tree.Write("f.bin", std::string(kSize, 'a'));
  const int file = OpenForReading(path);
  ASSERT_GE(file, 0);
  {
    const MappedFile mapped(file, kSize);
    ASSERT_TRUE(mapped.Mapped());
    EXPECT_EQ(mapped.Data()[kSize - 1], 'a');
    EXPECT_FALSE(mapped.Damaged());
    // Truncating to 10 bytes keeps the first page: byte 5 still reads 'a', while the last byte, on
    // a vanished page, reads zero and marks the mapping Damaged.
    ASSERT_EQ(truncate(path.c_str(), 10), 0);
    EXPECT_EQ(mapped.Data()[5], 'a');
    EXPECT_EQ(mapped.Data()[kSize - 1], '\0');
    EXPECT_TRUE(mapped.Damaged());
    const MappedFile second(file, 10);
    EXPECT_FALSE(second.Mapped()) << "one mapping per thread";
  }
  const MappedFile again(file, 10);
  EXPECT_TRUE(again.Mapped()) << "the thread's mapping was let go";
  close(file);
}

TEST(MappedFile, AnotherThreadReadsItGuardedWhileItHoldsAThreadGuard) {
  TempTree tree;
  const auto path = tree.Write("f.bin", std::string(kSize, 'a'));
  const int file = OpenForReading(path);
  const MappedFile mapped(file, kSize);
  ASSERT_TRUE(mapped.Mapped());
  ASSERT_EQ(truncate(path.c_str(), 10), 0);
  // Starts as 'x' so a read that never happened cannot pass for zero.
  char seen = 'x';
  std::thread([&] {
    // The guard lives through the whole read, and the thread is joined before seen is checked.
    const MappedFile::ThreadGuard guard(mapped);
    seen = mapped.Data()[kSize - 1];
  }).join();
  EXPECT_EQ(seen, '\0');
  EXPECT_TRUE(mapped.Damaged());
  close(file);
}

TEST(MappedFileDeathTest, ABusErrorOutsideTheGuardedMappingStillEndsTheProgram) {
  // The threadsafe style re-runs the binary for the death statement instead of forking in place.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempTree tree;
  const auto path = tree.Write("f.bin", std::string(kSize, 'a'));
  // The second, plain mapping of the same file is not the guarded one, so its bus error after
  // truncation ends the child; the empty pattern accepts any output.
  EXPECT_DEATH(
      {
        const int file = OpenForReading(path);
        const MappedFile guarded(file, kSize);
        const auto* other = static_cast<const volatile char*>(mmap(nullptr, kSize, PROT_READ, MAP_SHARED, file, 0));
        if (truncate(path.c_str(), 0) == 0) (void)other[kSize - 1];  // not the guarded mapping's page
      },
      "");
}
