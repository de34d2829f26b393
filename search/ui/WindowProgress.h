#pragma once
// The main window's side of a running search's progress: the busy dialog over the window,
// which shows the operation at once and the path and counters at a bounded rate (the search
// never waits for the dialog to paint), and the status bar, through the window.

#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <string>

#include "search/engine/run/SearchProgress.h"

class QWidget;
class TBusyForm;

class TWindowProgress final : public search::TSearchProgress {
 public:
  // `owner` carries the busy dialog; `showStatus` puts the texts into the window's status bar.
  TWindowProgress(QWidget* owner, std::function<void(const search::TStatusTexts&)> showStatus);
  ~TWindowProgress() override;

  void ShowStatus(const search::TStatusTexts& texts) override { showStatus_(texts); }
  void ShowBusy() override;
  void CloseBusy() override;
  void BusyOperation(const std::string& text) override;
  void BusyPath(const std::string& text) override;
  void BusyCounters(const search::TBusyCounters& counters) override;

  // Shows the path and counters kept since the last showing, when enough time has passed.
  void ShowIfDue();
  // Whether the busy dialog's Cancel was pressed.
  bool CancelPressed() const;
  TBusyForm* Busy() const { return busy_.get(); }

 private:
  // The path and counters are shown at most this often (milliseconds).
  static constexpr qint64 kInterval = 150;

  QWidget* owner_;
  std::function<void(const search::TStatusTexts&)> showStatus_;
  std::unique_ptr<TBusyForm> busy_;
  search::TBusyCounters counters_;
  std::string path_;
  bool pending_ = false;
  QElapsedTimer sinceShown_;
};
