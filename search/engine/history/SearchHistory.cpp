/*
 * Keeps a fixed row of slots with the newest search in slot 0. Add shifts every entry down one
 * slot, which drops the last one, but it does nothing when the new entry is the same search as
 * slot 0. Count counts filled slots from the front, and resizing adds empty slots at the end or
 * cuts the oldest.
 */
#include "search/engine/history/SearchHistory.h"

#include <stdexcept>
#include <tuple>

namespace search {

bool SameSearch(const TSearchHistoryEntry& a, const TSearchHistoryEntry& b) {
  const auto searched = [](const TSearchCriteria& c) {
    // std::tie compares these members in order; the match type is compared on its own because it
    // comes from a method.
    return std::tie(c.Path, c.Files, c.StringA, c.StringB, c.CaseSensitive, c.RecurseSubdirectories, c.ShowMatches,
                    c.MinimiseWhitespace, c.SearchWithinMatchedFiles, c.WholeWordOnly, c.RegularExpressions);
  };
  return searched(a.Criteria) == searched(b.Criteria) && a.Criteria.MatchType() == b.Criteria.MatchType() &&
         a.FoundFiles == b.FoundFiles && a.MatchedFiles == b.MatchedFiles && a.ResultNodes == b.ResultNodes;
}

TSearchHistory::TSearchHistory(int maxHistory) { SetMaxHistory(maxHistory); }

void TSearchHistory::SetMaxHistory(int maxHistory) {
  // The constructor starts from an empty vector (MaxHistory() is 0), so a constructor argument of
  // 0 or less reaches the throw.
  if (maxHistory == MaxHistory()) return;
  if (maxHistory <= 0) throw std::invalid_argument("MaxHistory must be greater than zero.");
  slots_.resize(static_cast<size_t>(maxHistory));
}

bool TSearchHistory::Add(TSearchHistoryEntry entry) {
  // front() needs at least one slot, which SetMaxHistory ensures.
  if (slots_.front() && SameSearch(*slots_.front(), entry)) return false;
  // Moves run from the back so each entry is moved before its slot is overwritten; the entry in
  // the last slot is destroyed, and with one slot the loop does not run.
  for (size_t slot = slots_.size() - 1; slot > 0; --slot) slots_[slot] = std::move(slots_[slot - 1]);
  slots_.front() = std::make_unique<TSearchHistoryEntry>(std::move(entry));
  // This is reached only when a real change happened, never for a duplicate.
  if (OnChange) OnChange();
  return true;
}

int TSearchHistory::Count() const {
  int count = 0;
  while (count < MaxHistory() && slots_[static_cast<size_t>(count)]) ++count;
  return count;
}

}  // namespace search
