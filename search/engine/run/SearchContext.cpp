/*
 * Hands each result on to the sink and notes that some went out. It passes progress on only when a
 * progress object was given, skipping repeated paths and unchanged counters. It also limits how
 * often the control is asked to yield, by call count and by elapsed time.
 */
#include "search/engine/run/SearchContext.h"

namespace search {
namespace {
// Yield reads the clock only on every 64th call, and YieldNow yields only if 25 ms have passed
// since the last yield, so at most about 40 yields happen each second.
constexpr auto kYieldInterval = std::chrono::milliseconds(25);
constexpr unsigned kCallsPerClockRead = 64;
}  // namespace

void TSearchContext::File(TTreeViewFile&& file, TFileScanResult& lines) {
  gaveResults_ = true;
  results_.File(std::move(file), lines);
}

void TSearchContext::Files(const TFileList& files) {
  gaveResults_ = true;
  results_.Files(files);
}

void TSearchContext::Notice(std::string text) {
  gaveResults_ = true;
  results_.Notice(std::move(text));
}

void TSearchContext::ShowStatus(const TStatusTexts& texts) {
  if (progress_) progress_->ShowStatus(texts);
}

void TSearchContext::ShowBusy() {
  if (!progress_) return;
  progress_->ShowBusy();
  busyShown_ = true;
}

void TSearchContext::CloseBusy() {
  // busyShown_ becomes true only when a progress exists, so progress_ is set here; clearing it
  // makes a second close do nothing.
  if (busyShown_) progress_->CloseBusy();
  busyShown_ = false;
}

void TSearchContext::SetOperation(const std::string& text) {
  if (progress_) progress_->BusyOperation(text);
}

void TSearchContext::SetPath(const std::string& text) {
  if (!progress_ || text == path_) return;
  path_ = text;
  progress_->BusyPath(path_);
}

void TSearchContext::ShowCounters() {
  if (!progress_ || counters_ == shownCounters_) return;
  shownCounters_ = counters_;
  progress_->BusyCounters(counters_);
}

bool TSearchContext::Cancelled() {
  if (!cancelled_) cancelled_ = control_.CancelRequested();
  return cancelled_;
}

void TSearchContext::Yield() {
  if (++callsSinceClock_ < kCallsPerClockRead) return;
  YieldNow();
}

void TSearchContext::YieldNow() {
  // The count restarts even when too little time has passed, so the next clock read waits another
  // 64 calls.
  callsSinceClock_ = 0;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastYield_ < kYieldInterval) return;
  lastYield_ = now;
  ShowCounters();
  control_.Yield();
}

}  // namespace search
