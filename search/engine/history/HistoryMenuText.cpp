/*
 * Builds the two texts of one History menu item: the caption is the slot's accelerator, String 1,
 * and String 2 with its combining word when String 2 is set, followed by the matched-file count;
 * the hint is the path joined to the file masks.
 */
#include "search/engine/history/HistoryMenuText.h"

#include "search/engine/TextRules.h"

namespace search {
namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    // Example: a&b becomes "a&&b".
    if (c == '&') quoted += '&';
  }
  return quoted + '"';
}

const char* Combination(TMatchType matchType) {
  switch (matchType) {
    case TMatchType::And: return " and ";
    case TMatchType::AndNot: return " and not ";
    // Or, and any value outside the three, falls to " or ".
    case TMatchType::Or: break;
  }
  return " or ";
}

}  // namespace

std::string HistoryCaption(const TSearchHistoryEntry& entry, int slot) {
  const TSearchCriteria& criteria = entry.Criteria;
  std::string caption = "&" + std::to_string(slot) + ". " + Quoted(criteria.StringA);
  // When String 2 is empty, the caption shows String 1 alone with no combining word.
  if (!criteria.StringB.empty()) caption += Combination(criteria.MatchType()) + Quoted(criteria.StringB);
  const auto matched = static_cast<long long>(entry.MatchedFiles.Count());
  caption += " (" + std::to_string(matched) + " match" + PluralSuffix(matched, "es") + ")";
  return caption;
}

std::string HistoryHint(const TSearchHistoryEntry& entry) { return entry.Criteria.Path + entry.Criteria.Files; }

}  // namespace search
