#pragma once
// One finished search as the history keeps it: its criteria, its lists and its results tree.
// The lists and the tree's lines share their storage with the search they were taken from.

#include <cstdint>

#include "search/engine/criteria/SearchCriteria.h"
#include "search/engine/results/ResultSnapshot.h"
#include "search/engine/walk/FileList.h"

namespace search {

struct TSearchHistoryEntry {
  // As searched: the Path normalised, the Files box trimmed ("*.*" for an empty one).
  TSearchCriteria Criteria;
  TResultSnapshot ResultNodes;
  TFileList FoundFiles;
  TFileList MatchedFiles;
  int64_t TotalMatches = 0;
};

// Two entries are the same search when the criteria's texts (but the exclusions), match type
// and option boxes, the lists and the result nodes agree; the total takes no part.
bool SameSearch(const TSearchHistoryEntry& a, const TSearchHistoryEntry& b);

}  // namespace search
