#include "search/engine/criteria/RecentValues.h"

#include <algorithm>

#include "search/engine/TextRules.h"
#include "search/engine/bytes/AsciiFolding.h"

namespace search {

void RememberRecentValue(std::vector<std::string>& list, const std::string& text) {
  std::erase_if(list, [&](const std::string& entry) { return SameTextIgnoringCase(entry, text); });
  list.insert(list.begin(), text);
  if (list.size() > kRecentValuesLimit) list.resize(kRecentValuesLimit);
}

void RememberCriteria(TRecentValues& recent, const TSearchCriteria& searched) {
  RememberRecentValue(recent.Path, searched.Path);
  RememberRecentValue(recent.Files, searched.Files);
  RememberRecentValue(recent.ExcludeFolders, searched.ExcludeFolders);
  RememberRecentValue(recent.ExcludeFiles, searched.ExcludeFiles);
  RememberRecentValue(recent.StringA, searched.StringA);
  RememberRecentValue(recent.StringB, searched.StringB);
}

}  // namespace search
