#pragma once
// One file from the search results as the editor opens it: where to show it, its matched
// lines, and the search it came from (which strings to paint, and what Find starts with).

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "search/engine/matching/MatchType.h"

struct TMatchedFileRequest {
  QString FileName;
  int Line = 0;                       // 1-based; 0 or less: the first line
  std::vector<int32_t> MatchedLines;  // 1-based, in any order
  std::string StringA;
  std::string StringB;
  search::TMatchType MatchType = search::TMatchType::Or;
  bool CaseSensitive = false;
  bool WholeWord = false;
};
