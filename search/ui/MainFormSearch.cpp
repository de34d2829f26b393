// The main window's side of a search: running it, and the progress and control that the
// running search reports to and asks.

#include <QApplication>
#include <QCheckBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>

#include "search/engine/criteria/RecentValues.h"
#include "search/engine/run/HistoryEntries.h"
#include "search/engine/run/SearchRun.h"
#include "search/engine/ScopeExit.h"
#include "search/settings/DataModule.h"
#include "search/ui/BusyForm.h"
#include "search/widgets/ByteText.h"
#include "search/ui/CriteriaComboBox.h"
#include "search/widgets/MessageForm.h"
#include "search/ui/MainForm.h"
#include "search/ui/ResultsModel.h"
#include "search/ui/ResultsView.h"
#include "search/ui/StatusPanels.h"
#include "search/ui/HistoryMenu.h"
#include "search/ui/WindowProgress.h"
#include "search/ui/WindowResults.h"

void TMainForm::SearchClick() {
  if (searching_) return;
  searching_ = true;
  // The box in which Enter was pressed, else the first criteria box, has the focus afterwards.
  TCriteriaComboBox* focusAfter = std::exchange(searchedFrom_, nullptr);
  if (focusAfter == nullptr) focusAfter = cbPath_->isEnabled() ? cbPath_ : cbStringA_;
  const search::TSearchCriteria criteria = ReadCriteria();
  search::TSearchOutcome outcome;
  outcome.Criteria = criteria;
  try {
    outcome = RunSearchInWindow(criteria);
    if (outcome.End != search::TSearchEnd::NotRun) {
      RememberCriteria(outcome.Criteria);
      // The history keeps the tree as it is shown, so a restored search looks as it did.
      historyMenu_->History().Add(search::HistoryEntryOf(state_, outcome.Criteria));
    }
  } catch (const std::exception& error) {
    // The search has re-enabled the window on its way out; what it found so far stays.
    progress_->CloseBusy();
    ShowMessageDialog(DisplayString(error.what()), TMessageKind::Error, {TMessageButton::OK}, 0, this);
  }
  searching_ = false;
  model_->Flush();
  cbPath_->SetText(DisplayString(outcome.Criteria.Path));
  cbFiles_->SetText(DisplayString(outcome.Criteria.Files));
  ApplicationEventsIdle();
  if (!closeRequested_) focusAfter->setFocus();
  emit SearchFinished();
  if (closeRequested_) QTimer::singleShot(0, this, &QWidget::close);
}

search::TSearchOutcome TMainForm::RunSearchInWindow(const search::TSearchCriteria& criteria) {
  SetWindowEnabled(false);
  const search::TScopeExit enable([this] { SetWindowEnabled(true); });
  // Without Show results as found, the view takes the results once the search has ended.
  const bool holdRepaint = !dataMod_.ShowsResultsAsFound.Value();
  if (holdRepaint) model_->BeginUpdate();
  const search::TScopeExit endHold([this, holdRepaint] {
    if (holdRepaint) model_->EndUpdate();
  });
  TWindowResults results(state_.Results, *model_, dataMod_.AutoExpand.Value());
  return search::RunSearch(state_, criteria, results, *this, progress_.get());
}

void TMainForm::SetWindowEnabled(bool enabled) {
  // The busy dialog is a child window of this one: disabling the window itself would disable
  // the dialog too, so its contents are disabled instead.
  centralWidget()->setEnabled(enabled);
  menuBar()->setEnabled(enabled);
  if (enabled) {
    ApplicationEventsIdle();
    if (isActiveWindow() || QApplication::activeWindow() == nullptr) activateWindow();
  }
}

void TMainForm::ShowStatusTexts(const search::TStatusTexts& texts) {
  for (int panel = 0; panel < TStatusPanels::kPanels; ++panel) {
    statusBar_->SetPanelText(panel, DisplayString(texts.Panels[panel]));
  }
  if (statusBar_->minimumSizeHint().width() > minimumWidth()) KeepStatusTextsRoom();
}

bool TMainForm::CancelRequested() {
  if (CancelPolled) CancelPolled();
  return closeRequested_ || progress_->CancelPressed();
}

void TMainForm::Yield() {
  progress_->ShowIfDue();
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TBusyForm* TMainForm::BusyForm() const { return progress_->Busy(); }
