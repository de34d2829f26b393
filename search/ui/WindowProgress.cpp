/*
 * Implements the search's progress interface for the main window. The operation text goes to the
 * busy dialog at once. Path and counters are only stored and marked pending, and ShowIfDue paints
 * them when at least kInterval has passed since the last showing.
 */
#include "search/ui/WindowProgress.h"

#include "search/ui/BusyForm.h"
#include "search/widgets/ByteText.h"

TWindowProgress::TWindowProgress(QWidget* owner, std::function<void(const search::TStatusTexts&)> showStatus)
    : owner_(owner), showStatus_(std::move(showStatus)) {}

TWindowProgress::~TWindowProgress() = default;

void TWindowProgress::ShowBusy() {
  // Resets what is kept, so a new run never shows the previous run's path or counts.
  counters_ = {};
  path_.clear();
  pending_ = false;
  // An invalid timer lets the first ShowIfDue show at once.
  sinceShown_.invalidate();
  // Any earlier dialog is destroyed when it is replaced.
  busy_ = std::make_unique<TBusyForm>(owner_);
  busy_->SetOperation("");
  busy_->SetPath("");
  busy_->ShowOverOwner();
}

void TWindowProgress::CloseBusy() { busy_.reset(); }

void TWindowProgress::BusyOperation(const std::string& text) {
  // Without a dialog, the text is dropped.
  if (busy_) busy_->SetOperation(DisplayString(text));
}

void TWindowProgress::BusyPath(const std::string& text) {
  path_ = text;
  pending_ = true;
}

void TWindowProgress::BusyCounters(const search::TBusyCounters& counters) {
  counters_ = counters;
  pending_ = true;
}

void TWindowProgress::ShowIfDue() {
  if (!busy_ || !pending_) return;
  // Within the interval, the pending values wait and are shown by a later call.
  if (sinceShown_.isValid() && sinceShown_.elapsed() < kInterval) return;
  sinceShown_.start();
  pending_ = false;
  busy_->ShowProgress(counters_, DisplayString(path_));
}

bool TWindowProgress::CancelPressed() const { return busy_ && busy_->Cancelled(); }
