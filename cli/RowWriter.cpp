#include "cli/RowWriter.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "search/engine/bytes/ByteFind.h"

namespace cli {
namespace {

constexpr size_t kWriteSize = 256 * 1024;

// Copies the text to `to` (room for twice its size), each backslash doubled; returns the end.
// Sixteen bytes are copied and looked at a step, the last few one by one.
char* CopyDoublingBackslashes(char* to, std::string_view text) {
  const char* from = text.data();
  const char* const end = from + text.size();
#if defined(__SSE2__)
  const __m128i backslash = _mm_set1_epi8('\\');
  while (end - from >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, backslash)));
    const unsigned step = found == 0 ? 16 : static_cast<unsigned>(__builtin_ctz(found)) + 1;
    from += step;
    to += step;
    if (found != 0) *to++ = '\\';
  }
#endif
  for (; from < end; ++from) {
    *to++ = *from;
    if (*from == '\\') *to++ = '\\';
  }
  return to;
}

}  // namespace

void AppendEscapedRow(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  while (!text.empty()) {
    // The run up to the next byte to escape is copied whole.
    const size_t run = search::FindByteBelowOr(text, 0x20, 0x7F, '\\');
    out.append(text.data(), run);
    if (run == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[run]);
    text.remove_prefix(run + 1);
    out += '\\';
    if (byte == '\n') {
      out += 'n';
    } else if (byte == '\t') {
      out += 't';
    } else if (byte == '\\') {
      out += '\\';
    } else {
      out += 'x';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
}

TRowWriter::TRowWriter(int descriptor, bool escape, const search::TDisplayOptions& display)
    : descriptor_(descriptor), escape_(escape), display_(display), buffer_(2 * kWriteSize, '\0') {}

void TRowWriter::WriteNode(const search::TResultNode& node) {
  if (node.Payload) {
    AppendText(node.Payload->GetDisplayText(display_));
    EndRow();
  }
  for (const search::TTreeViewFileLine& line : node.Lines) WriteLine(line.Matched, line.LineNumber, line.Text);
}

void TRowWriter::File(search::TTreeViewFile&& file, search::TFileScanResult& lines) {
  WriteFileRow(file);
  for (const search::TScannedLine& line : lines.Lines) WriteLine(line.Matched, line.Number, lines.TextOf(line));
}

void TRowWriter::Files(const search::TFileList& files) {
  for (size_t i = 0; i < files.Count(); ++i) WriteFileRow(search::TTreeViewFile(files.GetEntry(i)));
}

void TRowWriter::Notice(std::string text) {
  AppendText(text);
  EndRow();
}

void TRowWriter::WriteFileRow(const search::TTreeViewFile& file) {
  ++filesWritten_;
  fileRow_.clear();
  file.AppendDisplayText(fileRow_, display_);
  AppendText(fileRow_);
  EndRow();
}

// The prefix never needs escaping; the text may be huge, so it is not copied whole. A row of
// a common length is made in the buffer at once.
void TRowWriter::WriteLine(bool matched, int64_t number, std::string_view text) {
  using search::TTreeViewFileLine;
  constexpr size_t kShortText = 4096;
  if (text.size() > kShortText) {
    char prefix[TTreeViewFileLine::kMostPrefix];
    Put(std::string_view(prefix, static_cast<size_t>(TTreeViewFileLine::WriteDisplayPrefix(prefix, matched, number) - prefix)));
    AppendText(text, true);
    EndRow();
    return;
  }
  // Every byte of the text escaped would take two.
  char* to = Room(TTreeViewFileLine::kMostPrefix + 2 * text.size() + 1);
  to = TTreeViewFileLine::WriteDisplayPrefix(to, matched, number);
  if (escape_) {
    to = CopyDoublingBackslashes(to, text);
  } else {
    std::memcpy(to, text.data(), text.size());
    to += text.size();
  }
  *to++ = '\n';
  used_ = static_cast<size_t>(to - buffer_.data());
}

// A long text goes out in pieces, so the buffer never holds a copy of it whole.
void TRowWriter::AppendText(std::string_view text, bool shownText) {
  while (!text.empty()) {
    // A long run that needs no escaping goes out straight from the text, not through the buffer.
    if (text.size() >= kWriteSize && (!escape_ || shownText)) {
      const void* slash = escape_ ? std::memchr(text.data(), '\\', text.size()) : nullptr;
      const size_t run = slash ? static_cast<size_t>(static_cast<const char*>(slash) - text.data()) : text.size();
      if (run >= kWriteSize) {
        WriteBuffered();
        WriteAll(text.substr(0, run));
        text.remove_prefix(run);
        continue;
      }
    }
    const std::string_view piece = text.substr(0, kWriteSize / 2);
    if (!escape_) {
      Put(piece);
    } else if (shownText) {  // only its backslashes need escaping, each into two bytes at most
      char* const to = Room(2 * piece.size());
      used_ = static_cast<size_t>(CopyDoublingBackslashes(to, piece) - buffer_.data());
    } else {
      escaped_.clear();
      AppendEscapedRow(escaped_, piece);
      Put(escaped_);
    }
    text.remove_prefix(piece.size());
  }
}

void TRowWriter::EndRow() { Put("\n"); }

char* TRowWriter::Room(size_t bytes) {
  if (used_ + bytes > buffer_.size()) WriteBuffered();
  return buffer_.data() + used_;
}

void TRowWriter::Put(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::string_view piece = bytes.substr(0, kWriteSize);
    std::memcpy(Room(piece.size()), piece.data(), piece.size());
    used_ += piece.size();
    bytes.remove_prefix(piece.size());
  }
}

void TRowWriter::WriteBuffered() {
  WriteAll(std::string_view(buffer_.data(), used_));
  used_ = 0;
}

void TRowWriter::WriteAll(std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0 && !failed_) {
    const ssize_t written = write(descriptor_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      break;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
}

bool TRowWriter::Flush() {
  WriteBuffered();
  return !failed_;
}

}  // namespace cli
