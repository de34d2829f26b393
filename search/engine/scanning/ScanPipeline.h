#pragma once
// Worker threads that scan files in the order they were added and hand the outcomes back in
// that same order. Files can be added while the workers already run, so scanning can start
// while the folders are still being walked. The thread that takes the outcomes scans too
// while it would otherwise wait, so `threads` threads in all do the work.
//
// When files must come from the disk rather than the page cache, the threads spend their time
// waiting on the device, and more reads in flight finish sooner. So `diskWaitThreads` more
// workers stand by, and join in once a file is found not to be in the page cache, for as long
// as files keep being found so; a search over cached files never wakes them, and one with a
// few files out of the cache wakes them only for a while, so it runs without their switching.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "search/engine/WorkerThreads.h"
#include "search/engine/scanning/FileScan.h"
#include "search/engine/scanning/Ring.h"

namespace search {

// Takes the lock, trying for a moment before sleeping: the pipeline's threads hold it only
// briefly, and a thread put to sleep for it loses far longer than the wait.
inline std::unique_lock<std::mutex> LockSoon(std::mutex& mutex) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (mutex.try_lock()) return std::unique_lock(mutex, std::adopt_lock);
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  return std::unique_lock(mutex);
}

// The memory an outcome holds, roughly.
size_t OutcomeBytes(const TFileScanResult& result);

// Workers run ahead of the taker by at most so many files, and so many bytes of outcomes
// waiting to be taken (their lines above all), so that these stay bounded however slowly they
// are taken, yet the workers keep busy while the folders are still walked.
struct TScanWindow {
  size_t Files = 65536;
  size_t Bytes = size_t{64} << 20;
};

class TScanPipeline {
 public:
  TScanPipeline(const TScanSettings& settings, unsigned threads, unsigned diskWaitThreads = 0,
                TScanWindow window = {});
  ~TScanPipeline();  // stops and joins the workers
  TScanPipeline(const TScanPipeline&) = delete;
  TScanPipeline& operator=(const TScanPipeline&) = delete;

  void Add(std::vector<TFileToScan> files);
  size_t Added() const;
  // Whether the files added so far are the first of `paths` (`pathAt(i)` for i below `count`),
  // told by their number and the first and last of them: the walk adds the files it finds in
  // order, and comparing every path would hold up the workers for milliseconds.
  template <typename PathAt>
  bool AddedFirstOf(size_t count, PathAt pathAt) const;

  // The outcome of the next file in order. Until it is ready this thread scans files no worker
  // has taken (with `control`), or waits, calling `idle` about every 20 ms. Returns nothing
  // when every added file has been taken. Once `control` says Cancel, the workers take no
  // more files and the files still to come give cancelled outcomes without being opened.
  template <typename Idle>
  std::optional<TFileScanResult> TakeNext(Idle idle, TScanControl& control);

  // Makes the workers stop at the next line of the files they are on and take no more.
  void Cancel() { cancel_ = true; }

  // Hands back an outcome taken, once it was used: the room of its lines serves a later file.
  // On the taking thread.
  void GiveBack(TFileScanResult&& used);

 private:
  void Work();
  void Stop();
  // A standby worker waits here, under the lock, until the disk was waited on lately; false on
  // stopping.
  bool AwaitDiskWait(std::unique_lock<std::mutex>& lock);
  // Notes a file that was not in the page cache: the standby workers join in. Under the lock.
  void NoteOutcome(const TFileScanResult& result);
  // Whether a file was found not in the page cache within the last kDiskWaitSpan files handed out.
  static constexpr size_t kDiskWaitSpan = 256;
  bool DiskWaitedLately() const { return diskWaitNotedAt_ && nextToScan_ < *diskWaitNotedAt_ + kDiskWaitSpan; }
  size_t ActiveWorkers() const { return DiskWaitedLately() ? workerCount_ + standbyCount_ : workerCount_; }
  // Scans the next file no one has taken, on this thread; false when there is none.
  bool ScanOneHere(std::unique_lock<std::mutex>& lock, TScanControl& control);
  bool NextIsReady() const { return !done_.empty() && done_.front().has_value(); }
  // Once the window is full the workers wait until half of it is free again, rather than
  // waking for every file.
  size_t Ahead() const { return nextToScan_ - taken_; }
  bool WindowFull() const { return Ahead() >= window_.Files || heldBytes_ >= window_.Bytes; }
  bool WindowHalfFree() const { return Ahead() <= window_.Files / 2 && heldBytes_ <= window_.Bytes / 2; }
  bool MayScanAhead() const { return !windowFull_ && nextToScan_ < AddedCount(); }
  size_t AddedCount() const { return pathsFrom_ + paths_.size(); }
  // The file of that index, not yet taken. Entries stay put while others are added or dropped.
  TFileToScan& FileAt(size_t index) { return paths_[index - pathsFrom_]; }
  // Keeps an outcome until it is taken. Under the lock.
  void Hold(size_t slot, TFileScanResult&& result);
  // Room handed back is kept for so many files at most.
  static constexpr size_t kMostRooms = 64;
  // Moves the outcomes ready from the next one on (a few dozen at most) to handOut_, so that
  // the taker meets the workers at the lock once for them all. Under the lock.
  void TakeReady();
  std::optional<TFileScanResult> HandOutTaken();
  // Waits up to 20 ms for the next outcome; false when it is not there yet.
  bool WaitForNext(std::unique_lock<std::mutex>& lock);

  const TScanSettings& settings_;
  const TScanWindow window_;
  mutable std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable resultReady_;
  std::deque<TFileToScan> paths_;                    // the files added, in order, from index pathsFrom_
  size_t pathsFrom_ = 0;                             // the files before were taken: dropped
  TRing<std::optional<TFileScanResult>> done_;  // outcomes from index `taken_` on
  TRing<std::optional<TFileScanResult>> handOut_;  // taken, not yet handed out: the taker's own
  std::vector<TLinesRoom> givenBack_;                // room handed back, not yet shared: the taker's own
  std::vector<TLinesRoom> rooms_;                    // room for the workers' next files
  size_t nextToScan_ = 0;
  size_t taken_ = 0;
  int idleWorkers_ = 0;
  bool takerWaiting_ = false;
  bool stopping_ = false;
  bool windowFull_ = false;  // the workers wait for room
  size_t heldBytes_ = 0;     // the memory of the outcomes in done_, roughly
  std::optional<size_t> diskWaitNotedAt_;  // nextToScan_ when a file was last found not in the page cache
  std::condition_variable diskWaitSeenChanged_;
  std::atomic<unsigned> workersStarted_{0};
  std::atomic<bool> cancel_{false};
  TScanBuffers takerBuffers_;  // for the files the taking thread scans itself
  const size_t workerCount_;   // working from the start
  const size_t standbyCount_;  // working once the disk is waited on
  TWorkerThreads workers_;     // last: the threads stop before anything they use goes
};

template <typename PathAt>
bool TScanPipeline::AddedFirstOf(size_t count, PathAt pathAt) const {
  std::lock_guard lock(mutex_);
  if (pathsFrom_ != 0 || paths_.size() > count) return false;
  return paths_.empty() || (paths_.front().Path == pathAt(0) && paths_.back().Path == pathAt(paths_.size() - 1));
}

template <typename Idle>
std::optional<TFileScanResult> TScanPipeline::TakeNext(Idle idle, TScanControl& control) {
  if (!handOut_.empty()) return HandOutTaken();
  for (;;) {
    // Asked without the lock: the host's answer may take its time.
    if (control.Cancelled()) cancel_ = true;  // the workers stop at their next line
    std::unique_lock lock = LockSoon(mutex_);
    if (taken_ >= AddedCount()) return std::nullopt;
    if (NextIsReady()) {
      TakeReady();
      const bool wake = windowFull_ && WindowHalfFree();
      if (wake) windowFull_ = false;
      lock.unlock();
      if (wake) workAvailable_.notify_all();
      return HandOutTaken();
    }
    // Files no worker has taken are scanned here, also after Cancel (they end at once), so the
    // outcome always comes, with workers or without.
    if (ScanOneHere(lock, control)) continue;
    if (!WaitForNext(lock)) {
      lock.unlock();
      idle();
    }
  }
}

}  // namespace search
