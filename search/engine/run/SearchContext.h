#pragma once
// The state one running search shares between its steps: where its results go, the busy
// dialog's texts and counters, Cancel, and yielding to the window by elapsed time.

#include <chrono>
#include <string>

#include "search/engine/run/ResultsSink.h"
#include "search/engine/run/SearchControl.h"
#include "search/engine/run/SearchProgress.h"

namespace search {

class TSearchContext {
 public:
  // Without progress nothing is shown, the path of every file searched included.
  TSearchContext(TResultsSink& results, TSearchControl& control, TSearchProgress* progress = nullptr)
      : results_(results), control_(control), progress_(progress) {}

  // The results, each handed to the sink.
  void File(TTreeViewFile&& file, TFileScanResult& lines);
  void Files(const TFileList& files);
  void Notice(std::string text);
  // Whether any result (a file or a notice) went to the sink.
  bool GaveResults() const { return gaveResults_; }

  bool ShowsProgress() const { return progress_ != nullptr; }
  void ShowStatus(const TStatusTexts& texts);
  // The busy dialog, closed once however often it is asked.
  void ShowBusy();
  void CloseBusy();
  void SetOperation(const std::string& text);
  void SetPath(const std::string& text);

  TBusyCounters& Counters() { return counters_; }
  // Shows the counters now if they changed since they were last shown.
  void ShowCounters();

  // Cancel, once seen, stays.
  bool Cancelled();
  // Cheap enough to call per entry or line: the window is asked to repaint only when some
  // hundredths of a second have passed.
  void Yield();
  // The same without waiting for enough calls: for loops that call it seldom.
  void YieldNow();

 private:
  TResultsSink& results_;
  TSearchControl& control_;
  TSearchProgress* progress_;
  bool gaveResults_ = false;
  bool busyShown_ = false;
  std::string path_;
  TBusyCounters counters_;
  TBusyCounters shownCounters_;
  bool cancelled_ = false;
  unsigned callsSinceClock_ = 0;
  std::chrono::steady_clock::time_point lastYield_ = std::chrono::steady_clock::now();
};

}  // namespace search
