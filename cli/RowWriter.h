#pragma once
// Writes rows of the results to a file descriptor, one a line, in large writes: as the results
// sink of a search that keeps nothing (each file's rows as soon as the file is done), or from a
// results tree. Rows for a pipe or a file are escaped so that one row is always one line
// whatever the names and lines hold: a line feed as \n, a tab as \t, the backslash as \\,
// every other control byte as \xHH (two lower-case hex digits).

#include <cstdint>
#include <string>
#include <string_view>

#include "search/engine/results/ResultTree.h"
#include "search/engine/run/ResultsSink.h"
#include "search/engine/scanning/FileScan.h"

namespace cli {

class TRowWriter final : public search::TResultsSink {
 public:
  TRowWriter(int descriptor, bool escape, const search::TDisplayOptions& display);

  // The node's row, then a row for each of its lines.
  void WriteNode(const search::TResultNode& node);

  // As a sink: a matched file's row, then a row for each line its scan listed; a file of a
  // search by name; a notice.
  void File(search::TTreeViewFile&& file, search::TFileScanResult& lines) override;
  void Files(const search::TFileList& files) override;
  void Notice(std::string text) override;
  // The files written as a sink.
  size_t FilesWritten() const { return filesWritten_; }
  // Writes what is buffered; false once any write failed (errno tells why).
  bool Flush();
  bool Failed() const { return failed_; }

 private:
  // `shownText`: a line's shown text, which holds no control characters (they show as blanks).
  void AppendText(std::string_view text, bool shownText = false);
  void WriteFileRow(const search::TTreeViewFile& file);
  void WriteLine(bool matched, int64_t number, std::string_view text);
  void EndRow();
  // Room for `bytes` more (at most half the buffer), what is buffered written first when they
  // do not fit; the caller writes there and moves used_ on.
  char* Room(size_t bytes);
  void Put(std::string_view bytes);
  void WriteBuffered();
  void WriteAll(std::string_view bytes);

  int descriptor_;
  bool escape_;
  search::TDisplayOptions display_;
  std::string buffer_;  // a fixed size; the first used_ bytes wait to be written
  size_t used_ = 0;
  std::string escaped_;  // a piece of a row once escaped, its room kept from row to row
  std::string fileRow_;  // a file row before it is escaped, the same
  bool failed_ = false;
  size_t filesWritten_ = 0;
};

// The text as a row for a pipe or a file, escaped as above, appended to `out`.
void AppendEscapedRow(std::string& out, std::string_view text);

}  // namespace cli
