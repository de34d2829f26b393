/*
 * Copies a finished search into a history entry (its criteria, a snapshot of the shown results
 * tree, its file lists and total) and copies such an entry back into the window's state.
 */
#include "search/engine/run/HistoryEntries.h"

#include "search/engine/TextRules.h"

namespace search {

TSearchHistoryEntry HistoryEntryOf(const TSearchState& state, const TSearchCriteria& searched) {
  TSearchHistoryEntry entry;
  entry.Criteria = searched;
  // Only Path and Files are trimmed; the other criteria texts are kept as the search used them.
  entry.Criteria.Path = Trim(searched.Path);
  entry.Criteria.Files = Trim(searched.Files);
  entry.ResultNodes = TResultSnapshot::Of(state.Results);
  entry.FoundFiles = state.FoundFiles;
  entry.MatchedFiles = state.MatchedFiles;
  entry.TotalMatches = state.TotalMatches;
  return entry;
}

void RestoreHistoryEntry(TSearchState& state, const TSearchHistoryEntry& entry, bool autoExpand) {
  state.FoundFiles = entry.FoundFiles;
  state.MatchedFiles = entry.MatchedFiles;
  state.LastFind = TFindKey{};
  state.TotalMatches = entry.TotalMatches;
  entry.ResultNodes.RestoreInto(state.Results, autoExpand);
}

}  // namespace search
