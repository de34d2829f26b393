// A large mapped file scanned in parts on several threads at once, and the parts joined.
// Tested by tests/engine/FileReadingTest.cpp (a mapped file scanned in parts on several threads
// gives what one scan gives; cancel; a file that changes meanwhile).
#include "search/engine/scanning/FileScanPass.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <system_error>

#include "platform/fs/FileSystem.h"
#include "search/engine/ScopeExit.h"

namespace search::detail {
namespace {

// Makes `value` no larger than `bound`, whatever other threads do to it meanwhile.
void LowerTo(std::atomic<size_t>& value, size_t bound) {
  size_t now = value;
  while (bound < now && !value.compare_exchange_weak(now, bound)) {
  }
}

// Cancel for one part of a file scanned in parts: the search's own (on the thread that has
// it), the parts' (set once the search was cancelled), or an earlier part's early end, after
// which what this part finds is not used.
class TPartControl final : public TScanControl {
 public:
  TPartControl(TScanControl* outer, const std::atomic<bool>& stop, const std::atomic<size_t>& endsAt, size_t index)
      : outer_(outer), stop_(stop), endsAt_(endsAt), index_(index) {}
  bool Cancelled() override {
    return stop_.load(std::memory_order_relaxed) || endsAt_.load(std::memory_order_relaxed) < index_ ||
           (outer_ != nullptr && outer_->Cancelled());
  }
  void Yield() override {
    if (outer_ != nullptr) outer_->Yield();
  }

 private:
  TScanControl* outer_;
  const std::atomic<bool>& stop_;
  const std::atomic<size_t>& endsAt_;
  size_t index_;
};

}  // namespace

// A few parts a thread, so that the threads share the work evenly however the matches lie.
size_t TFileScan::PartsFor(const TFileReader& reader) const {
  if (settings_.PartThreads <= 1 || matcher_.JudgesWholeFile()) return 1;
  constexpr size_t kPartsPerThread = 4;
  const size_t size = reader.MappedText().size();
  return std::min<size_t>(size_t{settings_.PartThreads} * kPartsPerThread,
                          size / std::max<size_t>(settings_.PartSizeMin, 1));
}

void TFileScan::ScanInParts(TFileReader& whole, const std::vector<TPart>& parts) {
  // Each thread takes the next part as it finishes one, so that a part with more to list
  // does not keep the others waiting. A part that ends early (the mark, a failure, Cancel)
  // makes the parts after it useless: they stop.
  std::vector<TPartOutcome> outcomes(parts.size());
  std::atomic<size_t> nextPart{0};
  std::atomic<size_t> endsAt{parts.size()};  // the first part that ended early
  std::atomic<bool> stop{false};
  const auto scanParts = [&](TScanBuffers& buffers, TScanControl* outer) {
    for (size_t i = nextPart++; i < parts.size() && i <= endsAt; i = nextPart++) {
      TPartControl control(outer, stop, endsAt, i);
      outcomes[i] = ScanPart(parts[i], whole, buffers, control);
      if (outcomes[i].endedEarly) LowerTo(endsAt, i);
    }
  };
  std::vector<std::future<void>> others;
  // However this ends (a failure thrown included), the others stop before they are waited for.
  const TScopeExit stopOthers([&stop] { stop = true; });
  for (size_t i = 1; i < std::min<size_t>(settings_.PartThreads, parts.size()); ++i) {
    try {
      others.push_back(std::async(std::launch::async, [&scanParts] {
        TScanBuffers buffers;
        scanParts(buffers, nullptr);
      }));
    } catch (const std::system_error&) {
      break;
    }
  }
  scanParts(buffers_, &control_);
  for (std::future<void>& other : others) {
    while (other.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
      control_.Yield();
      if (control_.Cancelled()) stop = true;
    }
    other.get();
  }
  outcomes.resize(std::min(outcomes.size(), endsAt + 1));  // the parts after the first that ended early go
  if (settings_.ShowMatches) {
    try {
      for (size_t i = 1; i < outcomes.size() && !outcomes[i - 1].endedEarly; ++i) {
        const std::string_view text = whole.MappedText().substr(parts[i].offset, parts[i].size);
        MendStartOf(outcomes[i], outcomes[i - 1].listingAtEnd, outcomes[i - 1].result.LineCount, text, whole);
      }
    } catch (const TMatchCancelled&) {
      result_.Cancelled = true;
      return;
    }
  }
  size_t texts = 0, lines = 0;
  for (const TPartOutcome& outcome : outcomes) {
    texts += outcome.result.Texts.size() + outcome.mendedHead.Texts.size();
    lines += outcome.result.Lines.size() + outcome.mendedHead.Lines.size();
  }
  result_.Texts.reserve(texts);
  result_.Lines.reserve(lines);
  for (TPartOutcome& outcome : outcomes) {
    Append(outcome);
    if (outcome.endedEarly) break;
    outcome = {};  // its lines are in the result now: its memory goes before the next is copied
  }
  whole.CheckForGrowth();
  result_.WaitedOnDisk = whole.WaitedOnDisk();
  changedWhileMapped_ = whole.ChangedWhileMapped() && !result_.Cancelled;
  if (result_.HasFileNode) result_.Facts = whole.Facts(platform::fs::FileNamePart(path_));
}

std::vector<TFileScan::TPart> TFileScan::CutAtLineEnds(std::string_view text, size_t count) {
  std::vector<TPart> parts;
  if (count <= 1) return parts;
  // A line end is looked for only a little way past each cut point: where the line there is
  // longer, the two parts stay one, rather than a huge line being searched through for nothing.
  const size_t share = text.size() / count;
  const size_t reach = std::max<size_t>(share / 4, 64 * 1024);
  size_t start = 0;
  for (size_t i = 1; i < count && start < text.size(); ++i) {
    const size_t from = std::max(share * i, start);
    const void* feed = std::memchr(text.data() + from, '\n', std::min(reach, text.size() - from));
    if (feed == nullptr) continue;
    const size_t end = static_cast<size_t>(static_cast<const char*>(feed) - text.data()) + 1;
    parts.push_back({start, end - start});
    start = end;
  }
  if (start < text.size() || parts.empty()) parts.push_back({start, text.size() - start});
  return parts;
}

TFileScan::TPartOutcome TFileScan::ScanPart(TPart part, const TFileReader& whole, TScanBuffers& buffers,
                                            TScanControl& control) const {
  TFileScan scan(file_, settings_, buffers, control);
  TPartOutcome outcome;
  outcome.result = scan.RunPart(whole, part.offset, part.size);
  outcome.endedEarly = scan.EndedEarly();
  outcome.listingAtEnd = scan.Listing();
  return outcome;
}

void TFileScan::MendStartOf(TPartOutcome& part, const TListing& listingBefore, int64_t previousLineCount,
                            std::string_view text, TFileReader& whole) {
  TFileScan truth(file_, settings_, buffers_, control_);
  truth.reader_ = &whole;
  truth.afterLeft_ = listingBefore.afterLeft;
  truth.before_ = listingBefore.before;
  truth.before_.Renumber(-previousLineCount);  // numbered from the part's first line
  TFileScan alone(file_, settings_, buffers_, control_);
  alone.reader_ = &whole;
  size_t pos = 0;
  while (truth.lineNumber_ < part.result.LineCount && !truth.SameListingAs(alone)) {
    const void* feed = std::memchr(text.data() + pos, '\n', text.size() - pos);
    const size_t lineEnd = feed ? static_cast<size_t>(static_cast<const char*>(feed) - text.data()) : text.size();
    std::string_view raw = text.substr(pos, lineEnd - pos);
    raw = raw.substr(0, raw.find(TFileReader::kEndOfFileMark));  // the part's last line may end at the mark
    truth.ProcessLine(raw);
    alone.ProcessLine(raw);
    pos = lineEnd + 1;
  }
  // The lines listed here replace those the part listed alone; once the two listings agree,
  // the part's own lines follow. Should they never agree, all of the part was listed here.
  part.mendedHead = std::move(truth.result_);
  if (truth.SameListingAs(alone)) {
    part.ownFrom = alone.result_.Lines.size();
  } else {
    part.ownFrom = part.result.Lines.size();
    part.listingAtEnd = truth.Listing();
  }
}

void TFileScan::AppendLines(const TFileScanResult& from, size_t first, int64_t firstNumber) {
  if (first >= from.Lines.size()) return;
  const size_t textsFrom = from.Lines[first].TextStart;
  const size_t textBase = result_.Texts.size();
  result_.Texts.append(from.Texts, textsFrom);
  for (size_t i = first; i < from.Lines.size(); ++i) {
    TScannedLine line = from.Lines[i];
    line.TextStart = line.TextStart - textsFrom + textBase;
    line.Number += firstNumber;
    result_.Lines.push_back(line);
  }
}

void TFileScan::Append(const TPartOutcome& part) {
  const int64_t firstNumber = lineNumber_;
  AppendLines(part.mendedHead, 0, firstNumber);
  AppendLines(part.result, part.ownFrom, firstNumber);
  const TFileScanResult& counts = part.result;
  lineNumber_ += counts.LineCount;
  result_.Matches += counts.Matches;
  result_.HasFileNode = result_.HasFileNode || counts.HasFileNode;
  for (const int64_t number : counts.SkippedLines) SkipLine(number + firstNumber, counts.SkipReason.c_str());
  result_.Cancelled = result_.Cancelled || counts.Cancelled;
  if (counts.Failed && !result_.Failed) Fail(counts.ErrorCode, counts.ErrorMessage);
}

}  // namespace search::detail
