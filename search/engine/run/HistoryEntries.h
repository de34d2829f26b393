#pragma once
// Between the window's state and its history: the entry a search leaves, and putting an entry
// back (its lists, its total and its results tree, without reading any file but the facts of
// the listed files).

#include "search/engine/history/SearchHistoryEntry.h"
#include "search/engine/run/SearchState.h"

namespace search {

// The entry of the search just run with these criteria (as its outcome gives them back): the
// results tree as it is shown, so that a restored search looks as it did, and its lists.
TSearchHistoryEntry HistoryEntryOf(const TSearchState& state, const TSearchCriteria& searched);

// The key of the last find is cleared, so the next search walks the folders again rather than
// reusing the restored found-file list under other criteria.
void RestoreHistoryEntry(TSearchState& state, const TSearchHistoryEntry& entry, bool autoExpand);

}  // namespace search
