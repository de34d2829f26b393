// Tested by tests/engine/WorkerPoolTest.cpp (ScanPipeline: outcomes in the order added, nothing
// opened after Cancel) and tests/engine/FileScannerTest.cpp (ThreadsGiveTheSameOutputAsOneThread).

#include "search/engine/scanning/ScanPipeline.h"

#include <algorithm>

namespace search {
size_t OutcomeBytes(const TFileScanResult& result) {
  return sizeof(TFileScanResult) + result.Texts.capacity() + result.Lines.capacity() * sizeof(TScannedLine) +
         result.SkippedLines.capacity() * sizeof(int64_t) + result.ErrorMessage.capacity();
}

void TScanPipeline::Hold(size_t slot, TFileScanResult&& result) {
  NoteOutcome(result);
  heldBytes_ += OutcomeBytes(result);
  if (WindowFull()) windowFull_ = true;
  done_[slot] = std::move(result);
}

TScanPipeline::TScanPipeline(const TScanSettings& settings, unsigned threads, unsigned diskWaitThreads,
                             TScanWindow window)
    : settings_(settings),
      window_(window),
      workerCount_(threads > 1 ? threads - 1 : 0),
      standbyCount_(diskWaitThreads),
      workers_(static_cast<unsigned>(workerCount_ + standbyCount_), [this] { Work(); }, [this] { Stop(); }) {}

TScanPipeline::~TScanPipeline() = default;

void TScanPipeline::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  cancel_ = true;
  workAvailable_.notify_all();
  diskWaitSeenChanged_.notify_all();
}

bool TScanPipeline::AwaitDiskWait(std::unique_lock<std::mutex>& lock) {
  diskWaitSeenChanged_.wait(lock, [this] { return stopping_ || DiskWaitedLately(); });
  return !stopping_;
}

void TScanPipeline::NoteOutcome(const TFileScanResult& result) {
  if (!result.WaitedOnDisk || standbyCount_ == 0) return;
  const bool standingBy = !DiskWaitedLately();
  diskWaitNotedAt_ = nextToScan_;
  if (standingBy) diskWaitSeenChanged_.notify_all();
}

bool TScanPipeline::ScanOneHere(std::unique_lock<std::mutex>& lock, TScanControl& control) {
  if (nextToScan_ >= AddedCount()) return false;
  const size_t index = nextToScan_++;
  TFileToScan& file = FileAt(index);
  lock.unlock();
  if (!givenBack_.empty()) {
    takerBuffers_.Room = std::move(givenBack_.back());
    givenBack_.pop_back();
  }
  TFileScanResult result = ScanFile(file, settings_, takerBuffers_, control);
  lock = LockSoon(mutex_);
  file.Hints.Folder.reset();  // the folder need not stay open for this file any longer
  const size_t slot = index - taken_;
  if (done_.size() <= slot) done_.resize(slot + 1);
  Hold(slot, std::move(result));
  return true;
}

void TScanPipeline::Add(std::vector<TFileToScan> files) {
  bool wake;
  {
    const std::unique_lock lock = LockSoon(mutex_);
    for (TFileToScan& file : files) paths_.push_back(std::move(file));
    wake = idleWorkers_ > 0;
  }
  // One worker is woken; it wakes the next if it leaves files behind (see Work), so a few
  // files added do not wake every idle worker for nothing.
  if (wake) workAvailable_.notify_one();
}

size_t TScanPipeline::Added() const {
  std::lock_guard lock(mutex_);
  return AddedCount();
}

void TScanPipeline::GiveBack(TFileScanResult&& used) {
  if (givenBack_.size() >= kMostRooms) return;
  TLinesRoom room = used.TakeRoom();
  if (room.Lines.capacity() > 0) givenBack_.push_back(std::move(room));
}

void TScanPipeline::TakeReady() {
  while (!givenBack_.empty() && rooms_.size() < kMostRooms) {
    rooms_.push_back(std::move(givenBack_.back()));
    givenBack_.pop_back();
  }
  constexpr size_t kMostTaken = 32;
  while (NextIsReady() && handOut_.size() < kMostTaken) {
    heldBytes_ -= std::min(heldBytes_, OutcomeBytes(*done_.front()));
    handOut_.push_back(std::move(done_.front()));
    done_.pop_front();
    ++taken_;
  }
  for (; pathsFrom_ < taken_; ++pathsFrom_) paths_.pop_front();
}

std::optional<TFileScanResult> TScanPipeline::HandOutTaken() {
  std::optional<TFileScanResult> result = std::move(handOut_.front());
  handOut_.pop_front();
  return result;
}

bool TScanPipeline::WaitForNext(std::unique_lock<std::mutex>& lock) {
  takerWaiting_ = true;
  const bool ready = resultReady_.wait_for(lock, std::chrono::milliseconds(20), [this] { return NextIsReady(); });
  takerWaiting_ = false;
  return ready;
}

// A worker takes a few files at a time and hands their outcomes back together, so that the
// threads meet at the lock once per batch rather than once per file. The batch's slots are
// made when it is taken, so that even a worker that fails leaves an outcome in each.
void TScanPipeline::Work() {
  const bool standby = workersStarted_++ >= workerCount_;
  constexpr size_t kBatch = 8;
  TScanBuffers buffers;
  TStopFlagControl control(cancel_);
  std::vector<TFileToScan*> batch;
  std::vector<TFileScanResult> results;
  std::vector<TLinesRoom> rooms;
  for (;;) {
    size_t first;
    size_t take;
    {
      std::unique_lock lock = LockSoon(mutex_);
      if (standby && !AwaitDiskWait(lock)) return;
      ++idleWorkers_;
      workAvailable_.wait(lock, [&] { return stopping_ || (!cancel_ && MayScanAhead()); });
      --idleWorkers_;
      if (stopping_) return;
      // Smaller batches near the end keep every worker busy to the last file.
      const size_t room = window_.Files > Ahead() ? window_.Files - Ahead() : 0;
      const size_t waiting = std::min(AddedCount() - nextToScan_, room);
      take = std::clamp<size_t>(waiting / (2 * ActiveWorkers() + 2), 1, kBatch);
      first = nextToScan_;
      const size_t slot = first - taken_;
      if (done_.size() < slot + take) done_.resize(slot + take);
      // The entries stay put once the lock is let go: only files taken are dropped.
      batch.clear();
      for (size_t i = first; i < first + take; ++i) batch.push_back(&FileAt(i));
      nextToScan_ += take;
      for (size_t i = rooms.size(); i < take && !rooms_.empty(); ++i) {
        rooms.push_back(std::move(rooms_.back()));
        rooms_.pop_back();
      }
      windowFull_ = WindowFull();
      if (idleWorkers_ > 0 && MayScanAhead()) workAvailable_.notify_one();
    }
    results.clear();
    try {
      for (const TFileToScan* file : batch) {
        if (!rooms.empty()) {
          buffers.Room = std::move(rooms.back());
          rooms.pop_back();
        }
        results.push_back(ScanFile(*file, settings_, buffers, control));
      }
    } catch (...) {  // no room even for an outcome: the files left say so
    }
    bool awaited;
    {
      const std::unique_lock lock = LockSoon(mutex_);
      const size_t slot = first - taken_;
      for (size_t i = 0; i < take; ++i) {
        batch[i]->Hints.Folder.reset();  // the folder need not stay open for this file any longer
        if (i < results.size()) {
          Hold(slot + i, std::move(results[i]));
        } else {
          done_[slot + i].emplace();
          done_[slot + i]->Opened = true;
          done_[slot + i]->Failed = true;
          done_[slot + i]->ErrorMessage = "Out of memory";
        }
      }
      awaited = slot == 0 && takerWaiting_;
    }
    if (awaited) resultReady_.notify_one();
  }
}

}  // namespace search
