/*
 * Reads the program's start argument. Bytes of code 32 or less are stripped from both ends. While
 * the tray is in use, a tray word matched without regard to case asks to start hidden. Anything
 * else is a ";"-separated folder list whose items are trimmed, made absolute against the start
 * folder and rejoined with "; ".
 */
#include "search/engine/criteria/StartArgument.h"

#include "platform/fs/FileSystem.h"
#include "search/engine/TextRules.h"
#include "search/engine/bytes/AsciiFolding.h"

namespace search {
namespace {

// Characters of code 32 or less surround the argument.
std::string TrimControls(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
  return text.substr(first, last - first);
}

std::string Absolute(const std::string& folder, const std::string& startFolder) {
  // Empty items and items that already start with a separator are returned unchanged.
  if (folder.empty() || folder.front() == platform::fs::kSeparator) return folder;
  std::string base = platform::fs::WithTrailingSeparator(startFolder);
  if (folder == ".") return base;
  // For example, "./src" with start folder /home/x becomes /home/x/src; other relative forms are
  // appended as they stand, not resolved.
  if (folder.rfind("./", 0) == 0) return base + folder.substr(2);
  return base + folder;
}

// Each item of the ";"-separated list made absolute; the list keeps its own separators.
std::string AbsoluteList(const std::string& list, const std::string& startFolder) {
  std::string result;
  for (const std::string& item : SplitText(list, ";")) {
    const std::string trimmed = Trim(item);
    if (!result.empty()) result += "; ";
    result += Absolute(trimmed, startFolder);
  }
  return result;
}

}  // namespace

TStartRequest ParseStartArgument(const std::string& argument, bool useToolTray, const std::string& startFolder) {
  const std::string text = TrimControls(argument);
  TStartRequest request;
  if (useToolTray) {
    for (const char* word : {"hide", "inactive", "tooltray", "noshow"}) {
      // Only the whole trimmed argument counts, so "hide now" is read as a folder.
      if (SameTextIgnoringCase(text, word)) {
        request.StartInTray = true;
        return request;
      }
    }
  }
  request.Path = AbsoluteList(text, startFolder);
  return request;
}

}  // namespace search
