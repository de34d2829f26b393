#include "search/engine/results/TreeViewObject.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/fs/FileSystem.h"
#include "search/engine/results/DateTimeText.h"
#include "search/engine/TextRules.h"

namespace search {
namespace {

// The separator candidates, in order of preference; the pound (0xA3) and not (0xAC) signs
// are single bytes, as in the 8-bit text the lists have always been kept in.
constexpr char kSaveSeparators[] = {
    '|', '!', '%', '*', '?', '/', '#', '~', '@', '{', '[', '}', ']', '<', ',', '>', '.', ';',
    '"', '\xA3', '$', '^', '&', '*', '(', ')', '-', '_', '=', '+', '\xAC', ':', '\\'};
static_assert(sizeof kSaveSeparators == 33);

std::string Joined(char separator, std::initializer_list<std::string_view> fields) {
  std::string text;
  for (std::string_view field : fields) {
    text += separator;
    text += field;
  }
  return text;
}

}  // namespace

char ChooseSaveSeparator(const std::string& text) {
  for (char candidate : kSaveSeparators) {
    if (text.find(candidate) == std::string::npos) return candidate;
  }
  return '\\';
}

TTreeViewFile::TTreeViewFile(std::string fileName, int32_t matches)
    : FileName(std::move(fileName)), Matches(matches) {
  const platform::fs::FileFacts facts = platform::fs::QueryFile(FileName);
  if (facts.size == -1) return;
  Size = facts.size;
  Created = facts.created;
  Modified = facts.modified;
  Accessed = facts.accessed;
}

TTreeViewFile::TTreeViewFile(const TFileListEntry& entry)
    : FileName(entry.FileName),
      Created(entry.Created),
      Modified(entry.Modified),
      Accessed(entry.Accessed),
      Size(entry.Size) {}

TTreeViewFile::TTreeViewFile(std::string fileName, int64_t size, double created, double modified,
                             double accessed, int32_t matches)
    : FileName(std::move(fileName)),
      Created(created),
      Modified(modified),
      Accessed(accessed),
      Size(size),
      Matches(matches) {}

// The path, then in brackets whatever is known and asked for: the match count, the size and
// the three dates. The bracket rules act on the bracket only, never on the path.
std::string TTreeViewFile::GetDisplayText(const TDisplayOptions& options) const {
  std::string text;
  AppendDisplayText(text, options);
  return text;
}

// Written straight into `out`: a dense search writes a file row for every matched file.
void TTreeViewFile::AppendDisplayText(std::string& out, const TDisplayOptions& options) const {
  out += FileName;
  bool bracketOpen = false;
  const auto startFact = [&] {
    out += bracketOpen ? ", " : " [";
    bracketOpen = true;
  };
  const auto appendCount = [&](long long count, const char* noun, const char* suffix) {
    startFact();
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
    out += noun;
    out += PluralSuffix(count, suffix);
  };
  if (Matches != 0) appendCount(Matches, " match", "es");
  if (options.ShowFileSize && Size != -1) appendCount(Size, " byte", "s");
  const struct {
    bool shown;
    double value;
    const char* label;
  } dates[] = {{options.ShowFileCreationDate, Created, "created "},
               {options.ShowFileModifiedDate, Modified, "modified "},
               {options.ShowFileAccessedDate, Accessed, "accessed "}};
  for (const auto& date : dates) {
    if (!date.shown || date.value == 0) continue;
    startFact();
    out += date.label;
    out += FormatDateTime(date.value);
  }
  if (bracketOpen) out += ']';
}

std::string TTreeViewFile::GetSaveText() const {
  return Joined(ChooseSaveSeparator(FileName), {"TTreeViewFile", FileName, std::to_string(Matches)});
}

std::string TTreeViewFileLine::GetDisplayText(const TDisplayOptions&) const {
  std::string text;
  AppendDisplayText(text);
  return text;
}

void TTreeViewFileLine::AppendDisplayText(std::string& out) const {
  AppendDisplayPrefix(out, Matched, LineNumber);
  out += Text;
}

// A mark ('*' for a matched line), the line number right-aligned in five places and a blank.
void TTreeViewFileLine::AppendDisplayPrefix(std::string& out, bool matched, int64_t lineNumber) {
  char prefix[kMostPrefix];
  out.append(prefix, WriteDisplayPrefix(prefix, matched, lineNumber));
}

char* TTreeViewFileLine::WriteDisplayPrefix(char* to, bool matched, int64_t lineNumber) {
  // Made in place: a dense search writes a prefix for every row. A number of up to five
  // digits is written from its last digit back, into the blanks it is aligned in.
  to[0] = matched ? '*' : ' ';
  if (lineNumber >= 0 && lineNumber < 100000) {
    std::memcpy(to + 1, "     ", 5);
    auto rest = static_cast<uint32_t>(lineNumber);
    char* digit = to + 5;
    do {
      *digit-- = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    to[6] = ' ';
    return to + 7;
  }
  char number[24];
  const auto digits = static_cast<size_t>(std::to_chars(number, number + sizeof number, lineNumber).ptr - number);
  const size_t start = 1 + (digits < 5 ? 5 - digits : 0);
  std::memset(to + 1, ' ', start - 1);
  std::memcpy(to + start, number, digits);
  to[start + digits] = ' ';
  return to + start + digits + 1;
}

std::string TTreeViewFileLine::GetSaveText() const {
  return Joined(ChooseSaveSeparator(Text), {"TTreeViewFileLine", Text, std::to_string(LineNumber),
                                            Matched ? "-1" : "0"});
}

std::string TTreeViewError::GetSaveText() const {
  return Joined(ChooseSaveSeparator(Text), {"TTreeViewError", Text});
}

}  // namespace search
