#pragma once
// Reads a file for the scanner in large pieces that end at a line end, into one reused buffer,
// or, for a large file, straight from the file mapped into memory (no copy is made).
// The byte 0x1A ends the file, and so does a read that gives nothing, or fewer bytes than
// asked for when they complete the size of a file on a disk (pseudo files report sizes that
// say nothing). A line may be as long as the memory allows up to a limit; each byte is looked
// at once for a line end, however long the line grows.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/MappedFile.h"
#include "platform/fs/ReadOnlyFile.h"

namespace search {

class TFileReader {
 public:
  // `keepGoing` is asked before each read, so Cancel is seen inside one long line too.
  TFileReader(std::string& buffer, size_t maxLineLength, std::function<bool()> keepGoing);
  ~TFileReader();
  TFileReader(const TFileReader&) = delete;
  TFileReader& operator=(const TFileReader&) = delete;

  // Opens the file for reading only; 0 on success, else the system error code, or
  // kNotRegularFile: only regular files are read, as a device or a pipe could block or never end.
  // `folder`, when given, is the file's folder, open: the file is opened relative to it.
  // A file of at least `mapFrom` bytes is mapped rather than read, when the system allows.
  int Open(const std::string& path, const platform::fs::FolderHandle* folder = nullptr,
           bool listedAsRegular = false, size_t mapFrom = SIZE_MAX);
  static constexpr int kNotRegularFile = platform::fs::ReadOnlyFile::kNotRegularFile;
  // The byte that ends a file before its last byte.
  static constexpr char kEndOfFileMark = '\x1A';
  // Reads [offset, offset + size) of the file `whole` has mapped, on this thread: a part of a
  // large file that one thread scans while others scan the rest. The part begins a line.
  void ReadMappedPart(const TFileReader& whole, size_t offset, size_t size);
  // The mapped file's text (empty when the file is read instead), to be cut into parts.
  std::string_view MappedText() const { return map_ ? std::string_view(map_->Data(), map_->Size()) : std::string_view(); }
  // For a mapped file read in parts: notes whether it grew since it was mapped.
  void CheckForGrowth();

  // Size, times and attributes as found when the file was opened.
  platform::fs::FileFacts Facts(std::string_view name) const {
    return whole_ ? whole_->Facts(name) : file_.Facts(name);
  }

  // The next piece of whole lines (the last line of the file may lack its LF). Returns false
  // at the end of the file, on a read error (see Error), for a line longer than the limit
  // (see LineTooLong) and when `keepGoing` said to stop (see Stopped).
  bool Next(std::string_view& lines);
  int Error() const { return error_; }
  bool LineTooLong() const { return lineTooLong_; }
  bool Stopped() const { return stopped_; }
  // Hands the buffer over to `into` (taking `into`'s storage in exchange) when `piece`, the
  // piece last handed out, is all the buffer holds; false otherwise. A huge line can so become
  // its row's text without a copy. Reading goes on in the storage taken.
  bool GiveAwayBuffer(std::string_view piece, std::string& into);
  // Whether the file was not in the page cache when its reading began.
  bool WaitedOnDisk() const { return whole_ ? whole_->WaitedOnDisk() : file_.WaitedOnDisk(); }
  // True once the piece last handed out ends the file.
  bool AtEnd() const { return endOfFile_ && begin_ == end_; }
  // True when the byte 0x1A ended the file.
  bool EndedAtMark() const { return endedAtMark_; }
  // The piece last handed out holds no line end before this offset: a huge first line need
  // not be searched through again for its start.
  size_t NoLineEndBefore() const { return noLineEndBefore_; }
  // False while no CR (NUL) has been read: the pieces handed out so far hold none.
  bool MayHoldCr() const { return sawCr_; }
  bool MayHoldNul() const { return sawNul_; }
  // Whether the mapped file shrank or grew while it was read: what was handed out may not be
  // its content, and it must be read again, without mapping.
  bool ChangedWhileMapped() const { return changed_ || (mapping_ && mapping_->Damaged()); }

 private:
  const char* Data() const { return mapping_ ? mapping_->Data() + mappingOffset_ : buffer_.data(); }
  bool Fill();
  bool FillFromMap();
  // How much of the `fresh` bytes read at `from` counts: up to the end-of-file mark, if any
  // (noted). The mark, the first CR and the first NUL are looked for in one pass.
  size_t UpToMark(const char* from, size_t fresh);
  void MakeRoom();

  std::string& buffer_;
  size_t maxLineLength_;
  std::function<bool()> keepGoing_;
  platform::fs::ReadOnlyFile file_;
  std::optional<platform::fs::MappedFile> map_;  // in place of the buffer, for a large file
  // What is handed out when the file is mapped: all of it, or a part of a mapping `whole_` made,
  // mappedSize_ bytes from mappingOffset_ on.
  const platform::fs::MappedFile* mapping_ = nullptr;
  size_t mappingOffset_ = 0;
  size_t mappedSize_ = 0;
  const TFileReader* whole_ = nullptr;
  std::optional<platform::fs::MappedFile::ThreadGuard> partGuard_;
  size_t releasedTo_ = 0;  // the memory of the mapped text before this was given back
  bool changed_ = false;
  bool endedAtMark_ = false;
  bool sawCr_ = false;
  bool sawNul_ = false;
  size_t begin_ = 0;    // the unread part of the buffer is [begin_, end_)
  size_t end_ = 0;
  size_t scanned_ = 0;  // [begin_, scanned_) is known to hold no line end
  size_t noLineEndBefore_ = 0;
  int64_t readSoFar_ = 0;
  bool endOfFile_ = false;
  bool lineTooLong_ = false;
  bool stopped_ = false;
  int error_ = 0;
};

}  // namespace search
