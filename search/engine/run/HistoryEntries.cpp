#include "search/engine/run/HistoryEntries.h"

#include "search/engine/TextRules.h"

namespace search {

TSearchHistoryEntry HistoryEntryOf(const TSearchState& state, const TSearchCriteria& searched) {
  TSearchHistoryEntry entry;
  entry.ResultNodes = TResultSnapshot::Of(state.Results);
  entry.Path = Trim(searched.Path);
  entry.Files = Trim(searched.Files);
  entry.TotalMatches = state.TotalMatches;
  entry.RegularExpressions = searched.RegularExpressions;
  entry.SearchWithinMatchedFiles = searched.SearchWithinMatchedFiles;
  entry.WholeWordOnly = searched.WholeWordOnly;
  entry.MinimiseWhitespace = searched.MinimiseWhitespace;
  entry.ShowMatches = searched.ShowMatches;
  entry.RecurseSubdirectories = searched.RecurseSubdirectories;
  entry.CaseSensitive = searched.CaseSensitive;
  entry.MatchedFiles = state.MatchedFiles;
  entry.FoundFiles = state.FoundFiles;
  entry.MatchType = searched.MatchType();
  entry.StringB = searched.StringB;
  entry.StringA = searched.StringA;
  entry.ExcludeFiles = searched.ExcludeFiles;
  entry.ExcludeFolders = searched.ExcludeFolders;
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
