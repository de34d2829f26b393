#pragma once
// What a running search shows while it runs: the busy dialog's operation, path and counters,
// and the four status-bar texts. A caller that shows nothing gives no progress at all, and is
// spared the path of every file searched.

#include <cstdint>
#include <string>

namespace search {

// The busy dialog's five counters.
struct TBusyCounters {
  int64_t Found = 0;
  int64_t Searched = 0;
  int64_t Lines = 0;
  int64_t Matched = 0;
  int64_t TotalMatches = 0;
  bool operator==(const TBusyCounters&) const = default;
};

// The four status-bar panels.
struct TStatusTexts {
  std::string Panels[4];
};

class TSearchProgress {
 public:
  virtual ~TSearchProgress() = default;

  virtual void ShowStatus(const TStatusTexts& texts) = 0;
  // The busy dialog: shown once the criteria are read, closed however the search ends.
  virtual void ShowBusy() {}
  virtual void CloseBusy() {}
  virtual void BusyOperation(const std::string& text) = 0;
  virtual void BusyPath(const std::string& text) = 0;
  virtual void BusyCounters(const TBusyCounters& counters) = 0;
};

}  // namespace search
