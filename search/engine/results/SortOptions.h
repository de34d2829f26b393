#pragma once
// How the results are ordered when a search ends: by one of seven file keys, ascending or
// descending, or in the order the files were found. Stored in the settings as the numbers below.

namespace search {

enum TSortField : int {
  kSortPath = 0,
  kSortName = 1,
  kSortMatches = 2,
  kSortCreated = 3,
  kSortModified = 4,
  kSortAccessed = 5,
  kSortSize = 6,
  kSortNone = -1,  // the order the files were found in (search-cli's --sort none)
};

struct TSortOptions {
  int SortField = kSortPath;
  bool SortAscending = true;
};

}  // namespace search
