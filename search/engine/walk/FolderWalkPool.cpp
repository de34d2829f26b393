// Tested by tests/engine/WorkerPoolTest.cpp (no worker left behind by Cancel or a throw) and
// tests/engine/FileFinderTest.cpp (ParallelWalkGivesTheOrderOfTheSingleThreadedWalk).

#include "search/engine/walk/FolderWalkPool.h"

#include <new>

#include "search/engine/ScopeExit.h"

namespace search {
namespace {
// Used both as the longest single wait in HelpOrWait and as the shortest gap between calls to the
// walk's idle callback.
constexpr auto kIdleInterval = std::chrono::milliseconds(20);
}  // namespace

// The calling thread walks too, so `threads - 1` workers are started, and `standby` of them are
// left out of `activeWorkers_`. Example: threads 4, standby 1 → 3 workers, 2 active. With threads
// 1 there are no workers.
TFolderWalkPool::TFolderWalkPool(const TFileFinder& finder, unsigned threads, unsigned standby,
                                 std::chrono::nanoseconds diskWaitTime)
    : finder_(finder),
      activeWorkers_(threads > 1 + standby ? threads - 1 - standby : 0),
      diskWaitTime_(diskWaitTime),
      workers_(threads > 1 ? threads - 1 : 0, [this] { Work(); }, [this] { Stop(); }) {}

TFolderWalkPool::~TFolderWalkPool() = default;

// `stopping_` is set under the lock, so a worker between its check and its sleep cannot miss it.
// `cancel_` makes a worker in the middle of a read stop at its next entry.
void TFolderWalkPool::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  cancel_ = true;
  workAvailable_.notify_all();
}

void TFolderWalkPool::Work() {
  // The first `activeWorkers_` threads to start are active and later ones stand by, so which
  // thread stands by depends on start order.
  const bool standby = workersStarted_++ >= activeWorkers_;
  const auto keepGoing = [this] { return !cancel_.load(std::memory_order_relaxed); };
  for (;;) {
    TNode* node;
    {
      std::unique_lock lock(mutex_);
      workAvailable_.wait(lock, [&] { return stopping_ || MayTakeJob(standby); });
      if (stopping_) return;
      node = TakeJob();
    }
    // Read has already marked the node ready on every path out, so a throw never leaves the walk
    // waiting on it.
    try {
      Read(*node, keepGoing);
    } catch (...) {  // the node is ready and says what failed as far as memory allowed
    }
  }
}

// Under the lock with `jobs_` non-empty. It takes from the back (the last pushed), and `busy_`
// counts the reads that EndWalk must wait out.
TFolderWalkPool::TNode* TFolderWalkPool::TakeJob() {
  TNode* node = jobs_.back();
  jobs_.pop_back();
  ++busy_;
  return node;
}

void TFolderWalkPool::Read(TNode& node, const std::function<bool()>& keepGoing) {
  TScopeExit ready([&] { MarkReady(node); });
  try {
    ReadFolder(node, keepGoing);
  } catch (const std::bad_alloc&) {  // what else `keepGoing` throws is the walk's to handle
    // Partial results are dropped and the children cleared, so the walk publishes only the notice
    // and does not go down into a half-built list.
    node.children.clear();
    node.contents = {};
    node.contents.notices.push_back("*** Out of memory: " + node.folder + " ***");
  }
}

void TFolderWalkPool::NoteReadTime(std::chrono::steady_clock::duration took) {
  // Only a slow read matters, and only when standby workers exist. `diskWaited_` is set once and
  // is not cleared here.
  if (took < diskWaitTime_ || workers_.Count() <= activeWorkers_) return;
  {
    std::lock_guard lock(mutex_);
    if (diskWaited_) return;
    diskWaited_ = true;
  }
  workAvailable_.notify_all();
}

void TFolderWalkPool::ReadFolder(TNode& node, const std::function<bool()>& keepGoing) {
  const auto start = std::chrono::steady_clock::now();
  node.contents = finder_.ReadFolder(node.anchor, node.folder, keepGoing);
  NoteReadTime(std::chrono::steady_clock::now() - start);
  // Clearing the anchor lets go of any parent handle it holds, which then stops counting against
  // the open-folder budget.
  node.anchor = {};
  TFolderContents& contents = node.contents;
  node.children.reserve(contents.subfolders.size());
  for (size_t i = 0; i < contents.subfolders.size(); ++i) {
    auto child = std::make_unique<TNode>();
    child->folder = std::move(contents.subfolders[i]);
    child->anchor = std::move(contents.subfolderAnchors[i]);
    node.children.push_back(std::move(child));
  }
  contents.subfolders.clear();
  contents.subfolderAnchors.clear();
  if (node.children.empty()) return;
  bool wake;
  {
    std::lock_guard lock(mutex_);
    // Once cancelled, the children stay unqueued; the reserve above makes the pushes unable to
    // throw mid-way.
    if (cancel_) return;
    jobs_.reserve(jobs_.size() + node.children.size());  // all of them become jobs, or none
    // Pushed last first, so the first subfolder is read next: close to the walk's own order.
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) jobs_.push_back(it->get());
    wake = WorkersTakeJobs();
  }
  if (wake) workAvailable_.notify_all();
}

void TFolderWalkPool::MarkReady(TNode& node) {
  {
    std::lock_guard lock(mutex_);
    // Stored under the lock, so the waits in HelpOrWait and EndWalk cannot miss the change.
    node.ready.store(true, std::memory_order_release);
    --busy_;  // from here on the node belongs to the walk again
  }
  nodeReady_.notify_all();
}

TFolderWalkPool::TProgress TFolderWalkPool::Advance(std::vector<TCursor>& cursor, const TPublish& publish,
                                                    TNode*& waitingFor) {
  // Pre-order, like WalkOneByOne. Example: root with children A and B, and C under A, publishes
  // root, A, C, B. A node's contents are freed once published.
  while (!cursor.empty()) {
    TCursor& top = cursor.back();
    if (!top.published) {
      if (!top.node->ready.load(std::memory_order_acquire)) {
        waitingFor = top.node;
        return TProgress::Waiting;
      }
      const bool goOn = publish(top.node->folder, top.node->contents);
      top.node->contents = {};
      top.published = true;
      if (!goOn) return TProgress::Cancelled;
    }
    if (top.nextChild < top.node->children.size()) {
      TNode* child = top.node->children[top.nextChild++].get();
      cursor.push_back({child, 0, false});
      continue;
    }
    cursor.pop_back();
  }
  return TProgress::Done;
}

void TFolderWalkPool::HelpOrWait(TNode& next, const std::function<bool()>& keepGoing) {
  std::unique_lock lock(mutex_);
  // With no job queued, it waits one slice for the awaited node or a new job. Otherwise it reads a
  // job itself, which may be a different folder than the one awaited.
  if (jobs_.empty()) {
    nodeReady_.wait_for(lock, kIdleInterval,
                        [&] { return next.ready.load(std::memory_order_acquire) || !jobs_.empty(); });
    return;
  }
  TNode* node = TakeJob();
  lock.unlock();
  Read(*node, keepGoing);
}

void TFolderWalkPool::EndWalk(bool cancel) {
  std::unique_lock lock(mutex_);
  if (cancel) cancel_ = true;
  // Queued jobs are dropped, and the wait lets in-flight reads end before the tree goes away.
  // `cancel_` is reset so the pool can walk again.
  jobs_.clear();
  nodeReady_.wait(lock, [this] { return busy_ == 0; });
  cancel_ = false;
}

bool TFolderWalkPool::Walk(const std::string& folder, const TPublish& publish, const std::function<bool()>& idle) {
  TNode root;
  root.folder = folder;
  root.anchor.relative = folder;
  bool cancelled = false;
  bool finished = false;
  // The tree goes away with this call: no worker may still hold a node of it.
  TScopeExit end([&] { EndWalk(!finished || cancelled); });
  bool wake;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(&root);
    wake = WorkersTakeJobs();
  }
  // Only the root is queued, so one worker is enough to wake.
  if (wake) workAvailable_.notify_one();

  auto lastIdle = std::chrono::steady_clock::now();
  // Asked between the folders, and after every entry of a folder this thread reads itself.
  const std::function<bool()> keepGoing = [&] {
    if (cancelled) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastIdle >= kIdleInterval) {
      lastIdle = now;
      if (!idle()) cancelled = true;
    }
    return !cancelled;
  };
  std::vector<TCursor> cursor{{&root, 0, false}};
  while (!cancelled) {
    TNode* waitingFor = nullptr;
    const TProgress progress = Advance(cursor, publish, waitingFor);
    if (progress == TProgress::Done) break;
    if (progress == TProgress::Cancelled) {
      cancelled = true;
      break;
    }
    HelpOrWait(*waitingFor, keepGoing);
    // Called after every help or wait, so the idle callback still runs while this thread is only
    // waiting.
    keepGoing();
  }
  finished = true;
  return !cancelled;
}

}  // namespace search
