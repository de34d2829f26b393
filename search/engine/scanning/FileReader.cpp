// Tested by tests/engine/FileReadingTest.cpp (files that lie about their size, the page cache, the
// line limit).

#include "search/engine/scanning/FileReader.h"

#include <algorithm>
#include <cstring>

#include "search/engine/bytes/ByteFind.h"

namespace search {
namespace {
constexpr size_t kReadSize = 64 * 1024;
// A mapped file is handed out in steps of this (fewer bytes when a step ends inside a line),
// and its memory given back in steps of kReleaseSize as it is passed.
constexpr size_t kMapStep = 256 * 1024;
constexpr size_t kReleaseSize = 4 * 1024 * 1024;
// A buffer grown past this for a long line is given back when its file is done.
constexpr size_t kKeptBufferSize = 4 * 1024 * 1024;
}  // namespace

TFileReader::TFileReader(std::string& buffer, size_t maxLineLength, std::function<bool()> keepGoing)
    : buffer_(buffer), maxLineLength_(maxLineLength), keepGoing_(std::move(keepGoing)) {}

TFileReader::~TFileReader() {
  if (buffer_.size() > kKeptBufferSize) std::string().swap(buffer_);
}

int TFileReader::Open(const std::string& path, const platform::fs::FolderHandle* folder, bool listedAsRegular,
                      size_t mapFrom) {
  const int error = file_.Open(path, folder, listedAsRegular);
  if (error != 0) return error;
  const int64_t size = file_.SizeHint();
  // A pseudo file is never mapped: its size says nothing of what reading it gives.
  if (size > 0 && static_cast<uint64_t>(size) >= mapFrom && file_.TakesDiskSpace()) {
    map_.emplace(file_.Descriptor(), static_cast<size_t>(size));
    if (map_->Mapped()) {
      file_.LearnWhetherCached();
      mapping_ = &*map_;
      mappedSize_ = map_->Size();
      return 0;
    }
    map_.reset();
  }
  // A file read in one or two reads gains nothing from the hint but a system call.
  if (size > static_cast<int64_t>(2 * kReadSize)) file_.WillReadSequentially();
  return 0;
}

// Makes room behind the unread part for the next read. The unread part moves to the front at
// most once per line (afterwards it starts there), and a buffer that must grow for a long line
// grows in large steps: at once to what the rest of the file needs when its size is known.
void TFileReader::MakeRoom() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() >= end_ + kReadSize) return;
  size_t wanted = std::max(buffer_.size() * 2, end_ + kReadSize);
  const int64_t rest = file_.SizeHint() - readSoFar_;
  if (buffer_.size() >= kKeptBufferSize && rest > 0) {
    wanted = std::max(wanted, end_ + static_cast<size_t>(rest) + kReadSize);
  }
  buffer_.resize(wanted);
}

// Reads more data behind what is left; false when nothing more came.
void TFileReader::ReadMappedPart(const TFileReader& whole, size_t offset, size_t size) {
  whole_ = &whole;
  mapping_ = &*whole.map_;
  partGuard_.emplace(*mapping_);
  mappingOffset_ = offset;
  mappedSize_ = size;
}

void TFileReader::CheckForGrowth() {
  if (map_) changed_ = file_.HasByteAt(static_cast<int64_t>(map_->Size()));
}

bool TFileReader::Fill() {
  if (mapping_) return FillFromMap();
  MakeRoom();
  const int64_t count = file_.Read(buffer_.data() + end_, buffer_.size() - end_, error_);
  if (count < 0) return false;
  if (count == 0) {
    endOfFile_ = true;
    return false;
  }
  readSoFar_ += count;
  end_ += UpToMark(buffer_.data() + end_, static_cast<size_t>(count));
  return true;
}

size_t TFileReader::UpToMark(const char* from, size_t fresh) {
  for (size_t at = 0;; ++at) {
    // The mark, and the CR and the NUL while none was seen (each stands in for the mark after).
    at += FindAnyByte(std::string_view(from + at, fresh - at), kEndOfFileMark, sawCr_ ? kEndOfFileMark : '\r',
                      sawNul_ ? kEndOfFileMark : '\0');
    if (at == fresh) return fresh;
    if (from[at] == kEndOfFileMark) {
      endOfFile_ = endedAtMark_ = true;
      return at;
    }
    (from[at] == '\r' ? sawCr_ : sawNul_) = true;
  }
}

// Takes the next step of the mapping into the unread part.
bool TFileReader::FillFromMap() {
  if (end_ == mappedSize_) {
    // The size is not the end: a file that grew since it was mapped is read again.
    CheckForGrowth();
    endOfFile_ = true;
    return false;
  }
  if (begin_ >= releasedTo_ + kReleaseSize) {
    mapping_->Release(mappingOffset_ + releasedTo_, mappingOffset_ + begin_);
    releasedTo_ = begin_;
  }
  end_ += UpToMark(Data() + end_, std::min(kMapStep, mappedSize_ - end_));
  return true;
}

bool TFileReader::GiveAwayBuffer(std::string_view piece, std::string& into) {
  if (mapping_ || piece.data() != buffer_.data() || piece.size() != end_ || begin_ != end_) return false;
  buffer_.swap(into);
  begin_ = end_ = scanned_ = 0;
  return true;
}

bool TFileReader::Next(std::string_view& lines) {
  for (;;) {
    if (scanned_ < end_) {
      const char* from = Data() + scanned_;
      if (const void* feed = memrchr(from, '\n', end_ - scanned_)) {
        const size_t length = static_cast<size_t>(static_cast<const char*>(feed) - Data()) + 1 - begin_;
        lines = std::string_view(Data() + begin_, length);
        noLineEndBefore_ = scanned_ - begin_;
        begin_ += length;
        scanned_ = begin_;
        return true;
      }
      scanned_ = end_;
    }
    if (endOfFile_) {
      if (begin_ == end_) return false;
      lines = std::string_view(Data() + begin_, end_ - begin_);  // a last line without its LF
      noLineEndBefore_ = lines.size();
      begin_ = scanned_ = end_;
      return true;
    }
    if (error_ != 0) return false;
    if (end_ - begin_ > maxLineLength_) {
      lineTooLong_ = true;
      return false;
    }
    if (keepGoing_ && !keepGoing_()) {
      stopped_ = true;
      return false;
    }
    Fill();
  }
}

}  // namespace search
