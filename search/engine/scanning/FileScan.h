#pragma once
// Scans one file: reads it in large pieces, skips straight to the lines that can match,
// judges them, and collects the matched lines with their context and the file's counts.
// It touches nothing shared, so files can be scanned on several threads at once.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fs/FileSystem.h"
#include "search/engine/matching/LineMatcher.h"
#include "search/engine/walk/FoundFileHints.h"

namespace search {

// The longest line read: far above any real text, so that a file that never ends a line (a
// pseudo file without end) cannot take all memory. 1 GiB, or a quarter of the memory when less.
size_t DefaultMaxLineLength();

struct TScanSettings {
  const TLineMatcher* Matcher = nullptr;
  int Before = 2;
  int After = 2;
  bool IncludeBlankLines = false;
  bool ShowMatches = true;          // as effective
  bool MinimiseWhitespace = true;   // as effective
  bool WholeFile = false;
  size_t MaxLineLength = DefaultMaxLineLength();
  // Files at least this large are read mapped into memory rather than copied: for them the
  // copy costs more than the mapping, and a line may take all of the file.
  size_t MapFilesFrom = size_t{64} << 20;
  // A mapped file (with no verdict on the whole file) is scanned in parts of at least
  // PartSizeMin bytes on up to PartThreads threads.
  unsigned PartThreads = 1;
  size_t PartSizeMin = size_t{16} << 20;
};

// A listed line; its shown text is kept in its result's Texts.
struct TScannedLine {
  size_t TextStart = 0;
  size_t TextLength = 0;
  int64_t Number = 0;
  bool Matched = false;
};

// The memory one file's listed lines took, kept once they were used, so that a later file's
// scan need not ask for memory again.
struct TLinesRoom {
  std::vector<TScannedLine> Lines;  // empty, with room
  std::string Texts;                // the same
};

// Everything one file's scan produced, for the search to turn into result nodes.
struct TFileScanResult {
  bool Opened = false;
  bool HasFileNode = false;
  platform::fs::FileFacts Facts;  // as found when the file was opened, for a file with a node
  int64_t Matches = 0;            // matched lines
  bool WholeFileMatch = false;    // matched by the whole-file verdict alone
  std::vector<TScannedLine> Lines;
  // The shown texts of the lines, one after another: the scan makes no string per line, so
  // the strings of the result nodes are made and freed on the same thread.
  std::string Texts;
  int64_t LineCount = 0;
  bool Failed = false;            // opening or reading failed, see the error
  int ErrorCode = 0;              // the system's code, or 0 with ErrorMessage set
  std::string ErrorMessage;
  bool Cancelled = false;
  bool WaitedOnDisk = false;      // the file was not in the page cache: reads wait on the device
  // Lines left without a verdict because their test could not be carried out (an expression
  // too complex for them), in order; the scan went on after each. SkipReason is the first one's.
  std::vector<int64_t> SkippedLines;
  std::string SkipReason;

  void AddLine(std::string_view prepared, bool minimiseWhitespace, int64_t number, bool matched);
  std::string_view TextOf(const TScannedLine& line) const {
    return std::string_view(Texts).substr(line.TextStart, line.TextLength);
  }
  // The line's text as a string of its own; a line that holds all of Texts (a huge line
  // alone) takes it over rather than copying it, leaving the other lines' texts empty.
  std::string TakeText(const TScannedLine& line);
  // The room of the lines, emptied, once they were used; none when it is too large to keep.
  TLinesRoom TakeRoom();
};

// How a scan learns of Cancel and lets the window breathe, also from inside a long match.
class TScanControl {
 public:
  virtual ~TScanControl() = default;
  virtual bool Cancelled() = 0;
  virtual void Yield() {}
};

// Cancel as a flag another thread sets, for scans on threads other than the window's.
class TStopFlagControl final : public TScanControl {
 public:
  explicit TStopFlagControl(const std::atomic<bool>& stop) : stop_(stop) {}
  bool Cancelled() override { return stop_.load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>& stop_;
};

// A file to scan, with what the walk learnt of it.
struct TFileToScan {
  std::string Path;
  TFoundFileHints Hints;
};

// Buffers one thread reuses from file to file.
struct TScanBuffers {
  std::string Read;
  std::string Scratch;
  TLinesRoom Room;  // taken by the next file's result
};

// Scans one file; never throws: a failure (memory running out included) becomes the file's
// error. A file is not opened once Cancel has been given.
TFileScanResult ScanFile(const TFileToScan& file, const TScanSettings& settings, TScanBuffers& buffers,
                         TScanControl& control);

}  // namespace search
