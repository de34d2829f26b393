// Restoring a remembered search from the main window's History menu.

#include <QApplication>

#include "search/engine/run/HistoryEntries.h"
#include "search/engine/ScopeExit.h"
#include "search/settings/DataModule.h"
#include "search/widgets/ByteText.h"
#include "search/ui/HistoryMenu.h"
#include "search/ui/MainForm.h"
#include "search/ui/ResultsModel.h"

void TMainForm::pumHistoryEntryClick(int slot) {
  const search::TSearchHistory& history = historyMenu_->History();
  if (searching_ || slot < 0 || slot >= history.Count()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const search::TScopeExit restoreCursor([] { QApplication::restoreOverrideCursor(); });
  const search::TSearchHistoryEntry& entry = history.At(slot);

  // The lists come back before the boxes, so that searching within them stays offered.
  model_->Cleared();
  search::RestoreHistoryEntry(state_, entry, dataMod_.AutoExpand.Value());
  search::TSearchCriteria criteria = entry.Criteria;
  // A hidden RegEx box stays clear, as the window keeps it.
  criteria.RegularExpressions = criteria.RegularExpressions && dataMod_.ShowRegularExpressions.Value();
  ShowCriteria(criteria);
  model_->Sorted();

  historyMenu_->MarkChosen(slot);
  ShowStatusTexts(state_.StatusTexts(""));
  ApplicationEventsIdle();
}

const search::TSearchHistory& TMainForm::History() const { return historyMenu_->History(); }
