/*
 * Turns names dropped on the Path and Files boxes into box texts. Each name is looked up on the
 * file system to tell folders from files. Folders, or a file's part up to its last separator, go
 * to Path; bare file names go to Files; each is kept once in drop order.
 */
#include "search/engine/criteria/DroppedNames.h"

#include <set>

#include "platform/fs/FileSystem.h"
#include "search/engine/TextRules.h"
#include "search/engine/bytes/AsciiFolding.h"

namespace search {
namespace {

bool IsFolder(const std::string& name) {
  const int32_t attributes = platform::fs::QueryAttributes(name);
  // A failed query (-1) counts as no folder, so a name that does not exist is treated as a file.
  return attributes != -1 && (attributes & platform::fs::kDirectory) != 0;
}

void Append(std::string& list, const std::string& item) {
  if (!list.empty()) list += "; ";
  list += item;
}

}  // namespace

std::string PathBoxFromDrop(const std::vector<std::string>& names) {
  std::set<std::string> seen;
  std::string result;
  for (const std::string& name : names) {
    std::string folder = name;
    if (!IsFolder(name)) {
      const size_t separator = name.rfind(platform::fs::kSeparator);
      // A file name without a separator gives an empty folder, which is skipped below.
      folder = separator == std::string::npos ? std::string() : name.substr(0, separator + 1);
    }
    folder = Trim(platform::fs::WithTrailingSeparator(folder));
    if (folder.empty() || !seen.insert(folder).second) continue;
    Append(result, folder);
  }
  return result;
}

std::string FilesBoxFromDrop(const std::vector<std::string>& names) {
  std::set<std::string> seen;
  std::string result;
  for (const std::string& name : names) {
    if (IsFolder(name)) continue;
    const std::string file = Trim(platform::fs::FileNamePart(name));
    // Duplicates are found on the lower-cased name, but the first spelling seen is the one kept.
    if (file.empty() || !seen.insert(AsciiLower(file)).second) continue;
    Append(result, file);
  }
  return result;
}

}  // namespace search
