#include "platform/fs/ReadOnlyFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempTree.h"

using platform::fs::ReadOnlyFile;

namespace {

// Everything Read gives until it gives nothing, in reads of `step` bytes.
std::string ReadToEnd(ReadOnlyFile& file, size_t step) {
  std::string all;
  std::string piece(step, '\0');
  int error = 0;
  for (int64_t count; (count = file.Read(piece.data(), piece.size(), error)) > 0;) {
    all.append(piece, 0, static_cast<size_t>(count));
  }
  EXPECT_EQ(error, 0);
  return all;
}

}  // namespace

// Most files are read in one read; the size found on opening never cuts a file short.
TEST(ReadOnlyFile, ReadsToTheRealEndWhateverTheSizeSaidOnOpening) {
  struct TCase {
    size_t size;
    size_t step;
  };
  for (const TCase c : {TCase{10, 64}, TCase{64, 64}, TCase{100, 64}, TCase{5000, 4096}}) {
    TempTree tree;
    const std::string content(c.size, 'x');
    const std::string path = tree.Write("file.txt", content).string();
    ReadOnlyFile file;
    ASSERT_EQ(file.Open(path), 0);
    EXPECT_EQ(ReadToEnd(file, c.step), content) << c.size << " bytes in reads of " << c.step;

    // Grown after it was opened: read to its new end.
    ReadOnlyFile grown;
    ASSERT_EQ(grown.Open(path), 0);
    std::ofstream(path, std::ios::app) << "more";
    EXPECT_EQ(ReadToEnd(grown, c.step), content + "more") << c.size << " bytes in reads of " << c.step;
  }
}
