/*
 * Keeps the recent-value lists of the criteria boxes, newest first. RememberCriteria walks the box
 * table, so every box is updated the same way.
 */
#include "search/engine/criteria/RecentValues.h"

#include <algorithm>

#include "search/engine/bytes/AsciiFolding.h"
#include "search/engine/criteria/CriteriaBoxes.h"

namespace search {

void RememberRecentValue(std::vector<std::string>& list, const std::string& text) {
  // Erasing equal entries regardless of case before inserting keeps one entry per text; the newest
  // spelling wins and resize drops the oldest.
  std::erase_if(list, [&](const std::string& entry) { return SameTextIgnoringCase(entry, text); });
  list.insert(list.begin(), text);
  if (list.size() > kRecentValuesLimit) list.resize(kRecentValuesLimit);
}

void RememberCriteria(TRecentValues& recent, const TSearchCriteria& searched) {
  for (const TCriteriaBoxFields& box : kCriteriaBoxes) RememberRecentValue(recent.*box.Recent, searched.*box.Text);
}

}  // namespace search
