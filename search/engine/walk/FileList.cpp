// Tested by tests/engine/ResultModelTest.cpp and tests/engine/FileFilterTest.cpp.

#include "search/engine/walk/FileList.h"

#include <charconv>
#include <cmath>

#include "platform/fs/FileSystem.h"

namespace search {
namespace {

// 32 characters hold any `int64_t` (at most 20 with the sign). `to_chars` ignores the locale.
void AppendNumber(std::string& out, int64_t value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// A non-finite time is written as 0, the value that means unavailable. Fixed form without a
// precision gives the shortest round-tripping digits, and the largest double needs over 300 of
// them, hence the 400-byte buffer.
void AppendTime(std::string& out, double value) {
  char buffer[400];
  if (!std::isfinite(value)) value = 0;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  out.append(buffer, result.ptr);
}

// The whole text must be consumed, so both "12x" and an empty field give `fallback`.
template <typename Number>
Number ParseNumber(std::string_view text, Number fallback) {
  Number value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : fallback;
}

// General format reads both fixed and scientific notation. Anything unreadable becomes 0, meaning
// unavailable.
double ParseTime(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::general);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : 0;
}

}  // namespace

std::string TFileListEntry::Encode() const {
  std::string text;
  text.reserve(FileName.size() + 64);
  text += FileName;
  text += '|';
  AppendNumber(text, Size);
  text += '|';
  AppendTime(text, Created);
  text += '|';
  AppendTime(text, Modified);
  text += '|';
  AppendTime(text, Accessed);
  text += '|';
  AppendNumber(text, Attributes);
  return text;
}

TFileListEntry TFileListEntry::Decode(const std::string& text) {
  std::string_view rest(text);
  std::string_view numbers[5];
  // Fields are peeled off from the right. Example: "a|b|1|2|3|4|5" gives the path "a|b"; "x|1|2"
  // takes 2, then 1, finds no bar in "x" and yields path "x" with every number unavailable.
  for (int field = 4; field >= 0; --field) {
    const size_t bar = rest.rfind('|');
    if (bar == std::string_view::npos) {
      // Fewer fields than expected: what is left is the path.
      TFileListEntry partial;
      partial.FileName = std::string(rest);
      return partial;
    }
    numbers[field] = rest.substr(bar + 1);
    rest = rest.substr(0, bar);
  }
  TFileListEntry entry;
  entry.FileName = std::string(rest);
  entry.Size = ParseNumber<int64_t>(numbers[0], -1);
  entry.Created = ParseTime(numbers[1]);
  entry.Modified = ParseTime(numbers[2]);
  entry.Accessed = ParseTime(numbers[3]);
  entry.Attributes = ParseNumber<int32_t>(numbers[4], -1);
  return entry;
}

const std::deque<TFileListEntry>& TFileList::Entries() const {
  // A list that was never filled can return a reference without allocating.
  static const std::deque<TFileListEntry> kNone;
  return entries_ ? *entries_ : kNone;
}

// Copy-on-write: while another TFileList shares the entries, they are copied before any change, so
// the other copies keep theirs.
std::deque<TFileListEntry>& TFileList::Mutable() {
  if (!entries_) {
    entries_ = std::make_shared<std::deque<TFileListEntry>>();
  } else if (entries_.use_count() > 1) {
    entries_ = std::make_shared<std::deque<TFileListEntry>>(*entries_);
  }
  return *entries_;
}

std::vector<std::string> TFileList::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(Count());
  for (const TFileListEntry& entry : Entries()) texts.push_back(entry.Encode());
  return texts;
}

void TFileList::ReadMissingFacts() {
  // Returning early avoids creating an empty deque, or copying a shared one, through `Mutable`.
  if (Empty()) return;
  for (TFileListEntry& entry : Mutable()) {
    // Only entries with neither a size nor attributes are queried again.
    if (entry.Size != -1 || entry.Attributes != -1) continue;
    const platform::fs::FileFacts facts = platform::fs::QueryFile(entry.FileName);
    entry = {std::move(entry.FileName), facts.size, facts.created, facts.modified, facts.accessed,
             facts.attributes};
  }
}

void TFileList::AddFile(const std::string& path) {
  const platform::fs::FileFacts facts = platform::fs::QueryFile(path);
  AddEntry({path, facts.size, facts.created, facts.modified, facts.accessed, facts.attributes});
}

}  // namespace search
