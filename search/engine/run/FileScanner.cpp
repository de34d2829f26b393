/*
 * Scans the working list of files and reports each outcome to the search context in list order,
 * either on the calling thread or through a TScanPipeline of workers. Prefetch may feed that
 * pipeline in batches of 32 before SearchFiles runs, and ScanWithWorkers keeps it only when it
 * holds the start of the list. AddOutcome and Commit update the counters, post file nodes and
 * notices, and add matched files to matchedFiles_. A cancel stops the loop after the current file.
 */
#include "search/engine/run/FileScanner.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <thread>

#include "search/engine/bytes/CaseFolding.h"
#include "search/engine/matching/PlainStringTest.h"
#include "search/engine/scanning/ScanPipeline.h"
#include "search/engine/TextRules.h"

namespace search {
namespace {

// Lets scanning code poll the context for a cancel and give it a turn, through the TScanControl
// interface.
class TContextControl final : public TScanControl {
 public:
  explicit TContextControl(TSearchContext& context) : context_(context) {}
  bool Cancelled() override { return context_.Cancelled(); }
  void Yield() override { context_.Yield(); }

 private:
  TSearchContext& context_;
};

std::string ErrorText(const TFileScanResult& result) {
  return result.ErrorCode != 0 ? SystemErrorText(result.ErrorCode) : result.ErrorMessage;
}

// The reason, then the first line left without a verdict and how many more there were.
std::string SkippedLinesText(const TFileScanResult& result) {
  const std::vector<int64_t>& lines = result.SkippedLines;
  // Needs at least one skipped line, because front() on an empty list is undefined; Commit checks
  // this before calling.
  std::string text = result.SkipReason + ": line " + std::to_string(lines.front());
  if (lines.size() == 1) return text + " was skipped";
  return text + " and " + std::to_string(lines.size() - 1) + " more were skipped";
}

}  // namespace

std::unique_ptr<TStringTest> MakePlainStringTest(const std::string& text, const TSearchCriteria& criteria) {
  if (text.empty()) return nullptr;
  return std::make_unique<TPlainStringTest>(text, criteria.CaseSensitive, criteria.WholeWordOnly,
                                            LocaleIsUtf8());
}

TFileScanner::TFileScanner(const TSearchCriteria& criteria, TMatchType matchType,
                           std::unique_ptr<TStringTest> first, std::unique_ptr<TStringTest> second,
                           TSearchContext& context, TFileList& matchedFiles)
    : matcher_(std::move(first), std::move(second), matchType, criteria.WholeFile),
      context_(context),
      matchedFiles_(matchedFiles) {
  // settings_ points into matcher_, so the scanner must outlive any scan that uses settings_.
  settings_.Matcher = &matcher_;
  settings_.Before = criteria.NumberOfLinesToShowBeforeMatch;
  settings_.After = criteria.NumberOfLinesToShowAfterMatch;
  settings_.IncludeBlankLines = criteria.IncludeBlankLines;
  // Show matched lines is disabled while whole-file mode judges And or And Not; minimising
  // needs it.
  settings_.ShowMatches = criteria.ShowMatches && !matcher_.JudgesWholeFile();
  settings_.MinimiseWhitespace = criteria.MinimiseWhitespace && settings_.ShowMatches;
  settings_.WholeFile = criteria.WholeFile;
  showsPaths_ = context.ShowsProgress();
  threads_ = EffectiveThreads(criteria);
  settings_.PartThreads = threads_;
  diskWaitThreads_ = DiskWaitThreads(criteria);
}

TFileScanner::~TFileScanner() = default;

void TFileScanner::SearchFiles(const TFileList& working) {
  if (OnThisThreadOnly()) {
    ScanOnThisThread(working);
  } else {
    ScanWithWorkers(working);
  }
}

void TFileScanner::ScanOnThisThread(const TFileList& working) {
  TScanBuffers buffers;
  TContextControl control(context_);
  for (size_t i = 0; i < working.Count(); ++i) {
    const TFileListEntry& entry = working.GetEntry(i);
    if (showsPaths_) context_.SetPath(entry.FileName);
    TFileToScan file{entry.FileName, {}};
    // Hints are used only when the prefetched path at the same index is this entry; otherwise the
    // file is scanned without hints.
    if (i < prefetched_.size() && prefetched_[i].Path == entry.FileName) file.Hints = std::move(prefetched_[i].Hints);
    TFileScanResult result = ScanFile(file, settings_, buffers, control);
    if (!AddOutcome(entry, result)) break;
    buffers.Room = result.TakeRoom();
  }
}

void TFileScanner::Prefetch(const std::string& path, const TFoundFileHints& hints) {
  prefetched_.push_back({path, hints});
  // On the single-thread path the paths are only recorded for their hints, and no pipeline is
  // started.
  if (OnThisThreadOnly()) return;
  if (!pipeline_) pipeline_ = std::make_unique<TScanPipeline>(settings_, threads_, diskWaitThreads_);
  constexpr size_t kBatch = 32;
  if (prefetched_.size() >= kBatch) {
    pipeline_->Add(std::exchange(prefetched_, {}));
    prefetched_.reserve(kBatch);
  }
}

// Workers scan the files; this thread adds their outcomes strictly in list order.
void TFileScanner::ScanWithWorkers(const TFileList& working) {
  const size_t count = working.Count();
  // The partial batch is flushed first, so Added() counts every prefetched file.
  if (pipeline_) pipeline_->Add(std::exchange(prefetched_, {}));
  if (pipeline_ && !PipelineHoldsStartOf(working)) pipeline_.reset();
  if (!pipeline_) pipeline_ = std::make_unique<TScanPipeline>(settings_, threads_, diskWaitThreads_);
  std::vector<TFileToScan> rest;
  // Files already added are skipped by index, which holds only because the pipeline has the list's
  // first Added() entries.
  for (size_t i = pipeline_->Added(); i < count; ++i) rest.push_back({working.GetEntry(i).FileName, {}});
  pipeline_->Add(std::move(rest));

  // Runs while waiting for a result: gives the context a turn and passes a cancel on to the
  // pipeline.
  auto idle = [this] {
    context_.YieldNow();
    if (context_.Cancelled()) pipeline_->Cancel();
  };
  TContextControl control(context_);
  for (size_t index = 0; index < count; ++index) {
    std::optional<TFileScanResult> result = pipeline_->TakeNext(idle, control);
    const TFileListEntry& entry = working.GetEntry(index);
    if (showsPaths_) context_.SetPath(entry.FileName);
    if (!AddOutcome(entry, *result)) break;
    pipeline_->GiveBack(std::move(*result));
  }
  pipeline_.reset();
}

bool TFileScanner::PipelineHoldsStartOf(const TFileList& working) const {
  const auto pathAt = [&](size_t i) -> const std::string& { return working.GetEntry(i).FileName; };
  return pipeline_->AddedFirstOf(working.Count(), pathAt);
}

bool TFileScanner::AddOutcome(const TFileListEntry& entry, TFileScanResult& result) {
  if (Commit(entry.FileName, result)) matchedFiles_.AddEntry(entry);
  context_.Yield();
  return !context_.Cancelled();
}

bool TFileScanner::Commit(const std::string& path, TFileScanResult& result) {
  if (!result.Opened && result.Cancelled) return false;  // never opened: Cancel came first
  if (!result.Opened) {
    context_.Notice("*** Error reading " + path + ": " + ErrorText(result) + " ***");
    return false;
  }
  TBusyCounters& counters = context_.Counters();
  bool listed = false;
  if (result.HasFileNode) {
    listed = true;
    const platform::fs::FileFacts& facts = result.Facts;
    // When the matcher judges the whole file, the node's count is 0. Otherwise the count is
    // clamped, so 3,000,000,000 becomes 2,147,483,647.
    const int32_t matches = matcher_.JudgesWholeFile() ? 0 : static_cast<int32_t>(std::min<int64_t>(result.Matches, INT32_MAX));
    ++counters.Matched;
    // A whole-file match adds one to the total, on top of any line matches.
    counters.TotalMatches += result.Matches + (result.WholeFileMatch ? 1 : 0);
    context_.File(TTreeViewFile(path, facts.size, facts.created, facts.modified, facts.accessed, matches), result);
  }
  counters.Lines += result.LineCount;
  ++counters.Searched;
  if (!result.SkippedLines.empty()) {
    context_.Notice("*** Error reading " + path + ": " + SkippedLinesText(result) + " ***");
  }
  if (result.Failed) context_.Notice("*** Error reading " + path + ": " + ErrorText(result) + " ***");
  // Only a file node makes the caller add the entry to matchedFiles_. A file with skipped lines or
  // a late failure still counts as searched.
  return listed;
}

}  // namespace search
