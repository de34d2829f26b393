#pragma once
// The progress and control of a search for tests: records what the run shows and cancels on
// request; RunSearch below runs a search with it as the window does.

#include <functional>
#include <string>
#include <vector>

#include "search/engine/criteria/RecentValues.h"
#include "search/engine/history/SearchHistoryEntry.h"
#include "search/engine/run/HistoryEntries.h"
#include "search/engine/run/ResultTreeSink.h"
#include "search/engine/run/SearchRun.h"

class RecordingHost : public search::TSearchProgress, public search::TSearchControl {
 public:
  void ShowStatus(const search::TStatusTexts& texts) override { statuses.push_back(texts); }
  void ShowBusy() override { ++busyShown; }
  void CloseBusy() override { ++busyClosed; }
  void BusyOperation(const std::string& text) override { operations.push_back(text); }
  void BusyPath(const std::string& text) override { paths.push_back(text); }
  void BusyCounters(const search::TBusyCounters& value) override { counters = value; }
  bool CancelRequested() override {
    ++cancelPolls;
    return cancelWhen && cancelWhen(*this);
  }

  // Panel texts of the last status shown.
  const search::TStatusTexts& LastStatus() const { return statuses.back(); }

  int busyShown = 0;
  int busyClosed = 0;
  int cancelPolls = 0;
  std::vector<search::TStatusTexts> statuses;
  std::vector<std::string> operations;
  std::vector<std::string> paths;
  search::TBusyCounters counters;
  std::function<bool(RecordingHost&)> cancelWhen;
  // What the window keeps of each search that ran.
  search::TRecentValues recent;
  std::vector<search::TSearchHistoryEntry> history;
};

// Runs a search as the window does: its rows into the state's results tree, its progress and
// Cancel through the host; a search that ran goes into the host's recent values and history.
inline search::TSearchOutcome RunSearch(search::TSearchState& state, const search::TSearchCriteria& criteria,
                                        RecordingHost& host) {
  search::TResultTreeSink results(state.Results);
  search::TSearchOutcome outcome = search::RunSearch(state, criteria, results, host, &host);
  if (outcome.End != search::TSearchEnd::NotRun) {
    search::RememberCriteria(host.recent, outcome.Criteria);
    host.history.push_back(search::HistoryEntryOf(state, outcome.Criteria));
  }
  return outcome;
}
