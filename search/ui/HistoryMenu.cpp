/*
 * Builds a pool of hidden, checkable items under the History tool button, one for each slot up to
 * the history's default maximum. Whenever the history reports a change, it shows as many items as
 * the history holds. Choosing an item passes its slot to OnChosen, and MarkChosen then ticks and
 * greys that slot's item.
 */
#include "search/ui/HistoryMenu.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "search/engine/history/HistoryMenuText.h"
#include "search/widgets/ByteText.h"

THistoryMenu::THistoryMenu(QToolButton* button) : QObject(button), button_(button), menu_(new QMenu(button)) {
  menu_->setObjectName("pumHistoryButton");
  for (int slot = 0; slot < search::TSearchHistory::kDefaultMaxHistory; ++slot) {
    QAction* item = menu_->addAction(QString("%1.").arg(slot));
    item->setObjectName(QString("puHistory%1").arg(slot));
    item->setData(slot);
    item->setCheckable(true);
    item->setVisible(false);
    // Each item reports the slot it was made for, and nothing is raised while OnChosen is unset.
    connect(item, &QAction::triggered, this, [this, slot] {
      if (OnChosen) OnChosen(slot);
    });
    items_.push_back(item);
  }
  button_->setMenu(menu_);
  button_->setPopupMode(QToolButton::InstantPopup);
  button_->setEnabled(false);
  // Every rebuild is driven by the history's change callback. It is hooked up only after all items
  // exist, so Update always finds the full pool.
  history_.OnChange = [this] { Update(); };
}

// The newest search is the one on screen: it is listed ticked and greyed.
void THistoryMenu::Update() {
  const int count = history_.Count();
  // A single entry is just the search on screen, so the menu opens only once a second, older
  // search exists.
  button_->setEnabled(count >= 2);
  for (int slot = 0; slot < static_cast<int>(items_.size()); ++slot) {
    QAction* item = items_[static_cast<size_t>(slot)];
    if (slot >= count) {
      item->setVisible(false);
      continue;
    }
    const search::TSearchHistoryEntry& entry = history_.At(slot);
    item->setText(DisplayString(search::HistoryCaption(entry, slot)));
    item->setStatusTip(DisplayString(search::HistoryHint(entry)));
    item->setChecked(slot == 0);
    item->setEnabled(slot != 0);
    item->setVisible(true);
  }
}

void THistoryMenu::MarkChosen(int slot) {
  for (QAction* item : items_) {
    // Slots are matched through each item's data, which the constructor set to its index.
    const bool chosen = item->data().toInt() == slot;
    item->setChecked(chosen);
    item->setEnabled(!chosen);
  }
}
