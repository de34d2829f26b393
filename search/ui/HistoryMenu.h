#pragma once
// The main window's History menu under its tool button: the remembered searches, newest first,
// one item each (the newest is the one on screen: ticked and greyed), rebuilt after each change
// of the history. Choosing an item asks the window to restore that search.

#include <QObject>
#include <functional>
#include <vector>

#include "search/engine/history/SearchHistory.h"

class QAction;
class QMenu;
class QToolButton;

class THistoryMenu final : public QObject {
  Q_OBJECT

 public:
  // The menu (pumHistoryButton, items puHistory0...) goes under the button, which is enabled
  // while there is an older search to go back to.
  explicit THistoryMenu(QToolButton* button);

  search::TSearchHistory& History() { return history_; }
  const search::TSearchHistory& History() const { return history_; }
  // The item of the restored slot is ticked and greyed, the others offered.
  void MarkChosen(int slot);

  // Raised when an item is chosen, with its slot.
  std::function<void(int slot)> OnChosen;

 private:
  void Update();

  QToolButton* button_;
  QMenu* menu_;
  std::vector<QAction*> items_;
  search::TSearchHistory history_;
};
