#pragma once
// The six criteria boxes (Path, Files, Exclude Folders, Exclude Files, String 1, String 2) as
// one table: each box's text in the criteria and its list of recent values, so that whatever
// treats the six alike goes through the table.

#include <string>
#include <vector>

#include "search/engine/criteria/RecentValues.h"
#include "search/engine/criteria/SearchCriteria.h"

namespace search {

struct TCriteriaBoxFields {
  std::string TSearchCriteria::*Text;
  std::vector<std::string> TRecentValues::*Recent;
};

inline constexpr TCriteriaBoxFields kCriteriaBoxes[] = {
    {&TSearchCriteria::Path, &TRecentValues::Path},
    {&TSearchCriteria::Files, &TRecentValues::Files},
    {&TSearchCriteria::ExcludeFolders, &TRecentValues::ExcludeFolders},
    {&TSearchCriteria::ExcludeFiles, &TRecentValues::ExcludeFiles},
    {&TSearchCriteria::StringA, &TRecentValues::StringA},
    {&TSearchCriteria::StringB, &TRecentValues::StringB},
};

}  // namespace search
