#include "cli/RowWriter.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "search/engine/matching/ByteFind.h"

namespace cli {
namespace {

constexpr size_t kWriteSize = 256 * 1024;

// A line's shown text escaped: only its backslashes need it.
void AppendEscapedShownText(std::string& out, std::string_view text) {
  for (;;) {
    const void* slash = std::memchr(text.data(), '\\', text.size());
    if (slash == nullptr) break;
    const auto run = static_cast<size_t>(static_cast<const char*>(slash) - text.data()) + 1;
    out.append(text.data(), run);
    out += '\\';
    text.remove_prefix(run);
  }
  out.append(text);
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
    : descriptor_(descriptor), escape_(escape), display_(display) {
  out_.reserve(2 * kWriteSize);
}

void TRowWriter::WriteNode(const search::TResultNode& node) {
  if (node.Payload) {
    AppendText(node.Payload->GetDisplayText(display_));
    EndRow();
  }
  for (const search::TTreeViewFileLine& line : node.Lines) WriteLine(line.Matched, line.LineNumber, line.Text);
}

void TRowWriter::WriteFile(const search::TTreeViewFile& file, const search::TFileScanResult& result) {
  fileRow_.clear();
  file.AppendDisplayText(fileRow_, display_);
  AppendText(fileRow_);
  EndRow();
  for (const search::TScannedLine& line : result.Lines) WriteLine(line.Matched, line.Number, result.TextOf(line));
}

// The prefix never needs escaping; the text may be huge, so it is not copied whole.
void TRowWriter::WriteLine(bool matched, int64_t number, std::string_view text) {
  search::TTreeViewFileLine::AppendDisplayPrefix(out_, matched, number);
  AppendText(text, true);
  EndRow();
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
    const std::string_view piece = text.substr(0, kWriteSize);
    if (!escape_) {
      out_.append(piece);
    } else if (shownText) {
      AppendEscapedShownText(out_, piece);
    } else {
      AppendEscapedRow(out_, piece);
    }
    text.remove_prefix(piece.size());
    if (out_.size() >= kWriteSize) WriteBuffered();
  }
}

void TRowWriter::EndRow() {
  out_ += '\n';
  if (out_.size() >= kWriteSize) WriteBuffered();
}

void TRowWriter::WriteBuffered() {
  WriteAll(out_);
  out_.clear();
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
