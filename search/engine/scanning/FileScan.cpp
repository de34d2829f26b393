#include "search/engine/scanning/FileScan.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/system/PhysicalMemory.h"
#include "search/engine/matching/ByteCount.h"
#include "search/engine/ScopeExit.h"
#include "search/engine/scanning/BeforeContext.h"
#include "search/engine/scanning/FileReader.h"
#include "search/engine/scanning/LineText.h"

namespace search {
namespace {

constexpr size_t npos = std::string_view::npos;
constexpr const char* kOutOfMemory = "Out of memory";

// The number of lines in a piece of whole lines (the last may lack its LF).
size_t CountLines(std::string_view lines) {
  if (lines.empty()) return 0;
  return CountByte(lines, '\n') + (lines.back() != '\n' ? 1 : 0);
}

// A CR that is not followed by LF is dropped from its line, which can join text that a
// search over the raw bytes would not see; such pieces are read line by line.
enum class TCarriageReturns { None, BeforeLineEnds, Lone };

TCarriageReturns FindCarriageReturns(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  TCarriageReturns found = TCarriageReturns::None;
  while ((p = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p))))) {
    if (p + 1 == end || p[1] != '\n') return TCarriageReturns::Lone;
    found = TCarriageReturns::BeforeLineEnds;
    p += 2;
  }
  return found;
}

// The literals that every line with a true verdict contains; empty when every line must be
// tested (a string without such a literal, or And Not with String 1 empty).
std::vector<const TLiteralSearch*> CandidateLiterals(const TLineMatcher& matcher) {
  const TStringTest* first = matcher.First();
  const TStringTest* second = matcher.Second();
  std::vector<const TLiteralSearch*> literals;
  switch (matcher.MatchType()) {
    case kMatchAnd:
      if (first && first->Candidate()) literals.push_back(first->Candidate());
      else if (second && second->Candidate()) literals.push_back(second->Candidate());
      break;
    case kMatchAndNot:
      if (first && first->Candidate()) literals.push_back(first->Candidate());
      break;
    default:
      for (const TStringTest* test : {first, second}) {
        if (test == nullptr) continue;
        if (test->Candidate() == nullptr) return {};
        literals.push_back(test->Candidate());
      }
      break;
  }
  return literals;
}

// What a long match asks about Cancel: it lets the window breathe first, as a line does.
class TControlProbe final : public TCancelProbe {
 public:
  explicit TControlProbe(TScanControl& control) : control_(control) {}
  bool Cancelled() override {
    control_.Yield();
    return control_.Cancelled();
  }

 private:
  TScanControl& control_;
};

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

class TFileScan {
 public:
  TFileScan(const TFileToScan& file, const TScanSettings& settings, TScanBuffers& buffers,
            TScanControl& control)
      : file_(file),
        path_(file.Path),
        hints_(file.Hints),
        settings_(settings),
        matcher_(*settings.Matcher),
        buffers_(buffers),
        control_(control),
        probe_(control),
        literals_(CandidateLiterals(matcher_)),
        nextHits_(literals_.size()),
        before_(settings.ShowMatches ? settings.Before : 0) {}

  TFileScanResult Run();
  // Scans [offset, offset + size) of the file `whole` has mapped, as if it were a file of its own.
  TFileScanResult RunPart(const TFileReader& whole, size_t offset, size_t size);
  // Whether the file was mapped and changed while it was scanned: the result is not its content's.
  bool ChangedWhileMapped() const { return changedWhileMapped_; }
  // Whether the scan stopped before the end of what it was given: at the byte 0x1A, a failure
  // or Cancel.
  bool EndedEarly() const { return endedEarly_; }

 private:
  void ScanAll(TFileReader& reader);
  // A large mapped file (with no verdict on the whole file) is cut into parts at line ends and
  // scanned on several threads at once.
  struct TPart {
    size_t offset;
    size_t size;
  };
  size_t PartsFor(const TFileReader& reader) const;
  // The text cut into `count` parts of about the same size, each ending at a line end (but
  // the last); fewer where a line is too long to cut near the point, none for a count of one.
  static std::vector<TPart> CutAtLineEnds(std::string_view text, size_t count);
  void ScanInParts(TFileReader& whole, const std::vector<TPart>& parts);
  // What decides how the lines from some point on are listed: the context lines kept and owed.
  struct TListing {
    int afterLeft = 0;
    TBeforeContext before{0};
  };
  TListing Listing() const { return {afterLeft_, before_}; }
  bool SameListingAs(const TFileScan& other) const {
    return afterLeft_ == other.afterLeft_ && before_.SameLinesAs(other.before_);
  }
  struct TPartOutcome {
    TFileScanResult result;
    bool endedEarly = false;
    TListing listingAtEnd;
    // The lines at the part's start as the whole file lists them, in place of the part's own
    // lines before ownFrom.
    TFileScanResult mendedHead;
    size_t ownFrom = 0;
  };
  // A part was scanned as if it began the file, without the context lines before it; its
  // first lines are scanned again here, from the listing at the end of the part before, until
  // the two listings agree, and listed as a scan of the whole file lists them.
  void MendStartOf(TPartOutcome& part, const TListing& listingBefore, int64_t previousLineCount, std::string_view text,
                   TFileReader& whole);
  TPartOutcome ScanPart(TPart part, const TFileReader& whole, TScanBuffers& buffers, TScanControl& control) const;
  // Adds the outcome of the part that follows what the result holds.
  void Append(const TPartOutcome& part);
  // Adds the lines of `from` from its line `first` on, numbered on from `firstNumber`.
  void AppendLines(const TFileScanResult& from, size_t first, int64_t firstNumber);
  // `noLineEndBefore`: the piece holds no line end before this offset.
  void ScanPiece(std::string_view piece, TCarriageReturns carriageReturns, size_t noLineEndBefore);
  void ScanPieceForWholeFile(std::string_view piece, bool lastPiece, TCarriageReturns carriageReturns);
  bool AnyLinePasses(const TStringTest& test, std::string_view piece, bool everyLine);
  size_t NextCandidate(std::string_view piece, size_t from);
  // Where each candidate literal first occurs in the line at `lineStart` of the piece, where known.
  TCandidatesAt CandidatesAt(size_t lineStart) const;
  void ProcessLine(std::string_view raw, TCandidatesAt candidatesAt = {});
  // A line whose test cannot be carried out gets no verdict: it is noted, and the scan goes on.
  std::optional<TLineMatcher::TFound> TestLine(std::string_view prepared, TCandidatesAt candidatesAt);
  bool Passes(const TStringTest& test, std::string_view prepared, std::string_view linesBefore);
  void SkipLine(int64_t number, const char* reason);
  void SkipLines(std::string_view lines);
  void CountMatch(bool verdict);
  void AddLine(std::string_view prepared, int64_t number, bool matched);
  // A line that is neither matched nor in an after-context; it may yet be listed before a match.
  void KeepForBefore(std::string_view prepared, int64_t number);
  void FinishFile();
  void Fail(int code, std::string message);

  const TFileToScan& file_;
  const std::string& path_;
  const TFoundFileHints& hints_;
  TFileReader* reader_ = nullptr;  // while the file is open
  std::string_view piece_;         // the piece being scanned
  bool lineEndsPiece_ = false;     // the line being processed is the piece's last
  bool pieceHoldsCr_ = true;       // false: the piece being scanned has no CR
  bool pieceHoldsNul_ = true;      // false: nor a NUL
  const TScanSettings& settings_;
  const TLineMatcher& matcher_;
  TScanBuffers& buffers_;
  TScanControl& control_;
  TControlProbe probe_;
  std::vector<const TLiteralSearch*> literals_;
  struct TCachedHit {
    size_t position = npos;
    bool known = false;
  };
  std::vector<TCachedHit> nextHits_;  // the next hit of each literal in the current piece
  TFileScanResult result_;
  int64_t lineNumber_ = 0;        // the number of the last line read
  int afterLeft_ = 0;
  TBeforeContext before_;
  bool seen1_ = false;
  bool seen2_ = false;
  bool changedWhileMapped_ = false;
  bool endedEarly_ = false;
};

TFileScanResult TFileScan::Run() {
  result_.Lines = std::move(buffers_.Room.Lines);
  result_.Texts = std::move(buffers_.Room.Texts);
  if (control_.Cancelled()) {
    result_.Cancelled = true;
    return std::move(result_);
  }
  TFileReader reader(buffers_.Read, settings_.MaxLineLength, [this] { return !control_.Cancelled(); });
  reader_ = &reader;
  const int openError = reader.Open(path_, hints_.Folder.get(), hints_.ListedAsRegular, settings_.MapFilesFrom);
  if (openError != 0) {
    result_.Failed = true;
    if (openError == TFileReader::kNotRegularFile) {
      result_.ErrorMessage = "Not a regular file";
    } else {
      result_.ErrorCode = openError;
    }
    return std::move(result_);
  }
  result_.Opened = true;
  // A file that cannot be cut (its lines are too long) is scanned whole, with no copy of its
  // outcome made in joining parts.
  if (const std::vector<TPart> parts = CutAtLineEnds(reader.MappedText(), PartsFor(reader)); parts.size() > 1) {
    ScanInParts(reader, parts);
  } else {
    ScanAll(reader);
  }
  FinishFile();
  return std::move(result_);
}

TFileScanResult TFileScan::RunPart(const TFileReader& whole, size_t offset, size_t size) {
  TFileReader part(buffers_.Read, settings_.MaxLineLength, [this] { return !control_.Cancelled(); });
  part.ReadMappedPart(whole, offset, size);
  reader_ = &part;
  result_.Opened = true;
  ScanAll(part);
  FinishFile();
  return std::move(result_);
}

void TFileScan::ScanAll(TFileReader& reader) {
  try {
    std::string_view piece;
    while (!control_.Cancelled() && reader.Next(piece)) {
      // Before the first CR (NUL) the reader met, the pieces hold none.
      const TCarriageReturns carriageReturns =
          reader.MayHoldCr() ? FindCarriageReturns(piece) : TCarriageReturns::None;
      pieceHoldsNul_ = reader.MayHoldNul();
      if (matcher_.JudgesWholeFile()) {
        ScanPieceForWholeFile(piece, reader.AtEnd(), carriageReturns);
      } else {
        ScanPiece(piece, carriageReturns, reader.NoLineEndBefore());
      }
      if (result_.Cancelled) break;
    }
    result_.Cancelled = result_.Cancelled || reader.Stopped() || control_.Cancelled();
    result_.WaitedOnDisk = reader.WaitedOnDisk();
    changedWhileMapped_ = reader.ChangedWhileMapped() && !result_.Cancelled;
    if (reader.Error() != 0) {
      Fail(reader.Error(), {});
    } else if (reader.LineTooLong()) {
      Fail(0, "line longer than " + std::to_string(settings_.MaxLineLength) + " bytes");
    }
  } catch (const TMatchCancelled&) {
    result_.Cancelled = true;
  } catch (const std::bad_alloc&) {
    Fail(0, kOutOfMemory);
  } catch (const std::exception& failure) {
    Fail(0, failure.what());
  }
  endedEarly_ = reader.EndedAtMark() || result_.Failed || result_.Cancelled;
}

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

void TFileScan::Fail(int code, std::string message) {
  result_.Failed = true;
  result_.ErrorCode = code;
  result_.ErrorMessage = std::move(message);
}

void TFileScan::ScanPiece(std::string_view piece, TCarriageReturns carriageReturns, size_t noLineEndBefore) {
  std::fill(nextHits_.begin(), nextHits_.end(), TCachedHit{});
  pieceHoldsCr_ = carriageReturns != TCarriageReturns::None;
  const bool everyLine = literals_.empty() || carriageReturns == TCarriageReturns::Lone;
  size_t pos = 0;
  while (pos < piece.size()) {
    if (control_.Cancelled()) {
      result_.Cancelled = true;
      return;
    }
    size_t lineEndFrom = pos;  // the line's end lies at or after this
    if (!everyLine && afterLeft_ == 0) {
      const size_t hit = NextCandidate(piece, pos);
      size_t lineStart = piece.size();
      if (hit != npos) {
        const size_t searchFrom = std::max(pos, std::min(noLineEndBefore, hit));
        const void* feed = memrchr(piece.data() + searchFrom, '\n', hit - searchFrom);
        lineStart = feed ? static_cast<size_t>(static_cast<const char*>(feed) - piece.data()) + 1 : pos;
        lineEndFrom = hit;
      }
      if (lineStart > pos) {
        SkipLines(piece.substr(pos, lineStart - pos));
        pos = lineStart;
      }
      if (hit == npos) return;
    }
    const void* feed = std::memchr(piece.data() + lineEndFrom, '\n', piece.size() - lineEndFrom);
    const size_t lineEnd = feed ? static_cast<size_t>(static_cast<const char*>(feed) - piece.data()) : piece.size();
    const size_t next = feed ? lineEnd + 1 : piece.size();
    piece_ = piece;
    lineEndsPiece_ = next == piece.size();
    ProcessLine(piece.substr(pos, lineEnd - pos), CandidatesAt(pos));
    pos = next;
  }
}

// The earliest hit of any candidate literal at or after `from`. Each literal's next hit is
// kept, so with two literals neither is searched again before the scan has passed its hit.
size_t TFileScan::NextCandidate(std::string_view piece, size_t from) {
  size_t best = npos;
  for (size_t i = 0; i < literals_.size(); ++i) {
    TCachedHit& next = nextHits_[i];
    if (!next.known || (next.position != npos && next.position < from)) {
      next.position = literals_[i]->Find(piece, from);
      next.known = true;
    }
    best = std::min(best, next.position);
  }
  return best;
}

// Lines without any candidate literal: their verdict is false and no after-context is open,
// so all they can do is feed the before-context, of which only the last Before lines matter.
void TFileScan::SkipLines(std::string_view lines) {
  const auto count = static_cast<int64_t>(CountLines(lines));
  const int64_t first = lineNumber_ + 1;
  lineNumber_ += count;
  if (!settings_.ShowMatches || settings_.Before <= 0 || count == 0) return;
  struct TKept {
    size_t start, end;
    int64_t number;
  };
  std::vector<TKept> newest;  // newest first
  size_t end = lines.size();
  int64_t number = first + count - 1;
  while (end > 0 && newest.size() < static_cast<size_t>(settings_.Before)) {
    size_t contentEnd = end;
    if (lines[contentEnd - 1] == '\n') --contentEnd;
    const void* feed = contentEnd > 0 ? memrchr(lines.data(), '\n', contentEnd) : nullptr;
    const size_t start = feed ? static_cast<size_t>(static_cast<const char*>(feed) - lines.data()) + 1 : 0;
    const std::string_view prepared = PrepareLine(lines.substr(start, contentEnd - start), buffers_.Scratch);
    if (settings_.IncludeBlankLines || !ShowsAsEmpty(prepared, settings_.MinimiseWhitespace)) {
      newest.push_back({start, contentEnd, number});
    }
    end = start;
    --number;
  }
  for (auto it = newest.rbegin(); it != newest.rend(); ++it) {
    before_.Push(PrepareLine(lines.substr(it->start, it->end - it->start), buffers_.Scratch), it->number);
  }
}

// From the literals' next hits the scan has found: each is a literal's first occurrence from
// the line's start on (or lies past the line). Nothing is known where lines lose their CRs,
// which moves the bytes after them.
TCandidatesAt TFileScan::CandidatesAt(size_t lineStart) const {
  TCandidatesAt at;
  if (pieceHoldsCr_) return at;
  for (size_t i = 0; i < literals_.size(); ++i) {
    const TCachedHit& next = nextHits_[i];
    if (!next.known || (next.position != npos && next.position < lineStart)) continue;
    const size_t inLine = next.position == npos ? npos : next.position - lineStart;
    if (matcher_.First() && literals_[i] == matcher_.First()->Candidate()) at.first = inLine;
    if (matcher_.Second() && literals_[i] == matcher_.Second()->Candidate()) at.second = inLine;
  }
  return at;
}

void TFileScan::ProcessLine(std::string_view raw, TCandidatesAt candidatesAt) {
  ++lineNumber_;
  const std::string_view prepared = PrepareLine(raw, buffers_.Scratch, pieceHoldsCr_, pieceHoldsNul_);
  if (prepared.empty()) {
    if (!settings_.IncludeBlankLines) return;
    if (afterLeft_ > 0) {
      --afterLeft_;
      AddLine({}, lineNumber_, false);
    } else {
      KeepForBefore(prepared, lineNumber_);
    }
    return;
  }
  const std::optional<TLineMatcher::TFound> found = TestLine(prepared, candidatesAt);
  seen1_ = seen1_ || (found && found->first);
  seen2_ = seen2_ || (found && found->second);
  const bool verdict = found && matcher_.Verdict(*found);
  CountMatch(verdict);
  if (settings_.ShowMatches) {
    if (verdict || afterLeft_ > 0) {
      if (verdict) {
        before_.MoveTo(result_, settings_.MinimiseWhitespace);
        afterLeft_ = settings_.After;
      } else {
        --afterLeft_;
      }
      AddLine(prepared, lineNumber_, verdict);
    } else if (settings_.IncludeBlankLines || !ShowsAsEmpty(prepared, settings_.MinimiseWhitespace)) {
      KeepForBefore(prepared, lineNumber_);
    }
  }
  control_.Yield();
}

// Whole-file mode with And or And Not: lines get no verdict, so all that matters is whether
// each string occurs on some line; once it has, it need not be looked for again.
void TFileScan::ScanPieceForWholeFile(std::string_view piece, bool lastPiece, TCarriageReturns carriageReturns) {
  const bool loneCr = carriageReturns == TCarriageReturns::Lone;
  if (!seen1_ && matcher_.First()) seen1_ = AnyLinePasses(*matcher_.First(), piece, loneCr);
  // And and And Not need String 1 once it is set: at the end of a file without it, String 2
  // can no longer change the verdict.
  const bool secondMatters = !(lastPiece && matcher_.First() && !seen1_);
  if (!seen2_ && matcher_.Second() && secondMatters) seen2_ = AnyLinePasses(*matcher_.Second(), piece, loneCr);
  lineNumber_ += static_cast<int64_t>(CountLines(piece));
  control_.Yield();
}

bool TFileScan::AnyLinePasses(const TStringTest& test, std::string_view piece, bool everyLine) {
  const TLiteralSearch* literal = everyLine ? nullptr : test.Candidate();
  size_t pos = 0;
  while (pos < piece.size()) {
    if (control_.Cancelled()) {
      result_.Cancelled = true;
      return false;
    }
    if (literal != nullptr) {
      const size_t hit = literal->Find(piece, pos);
      if (hit == npos) return false;
      const void* feed = memrchr(piece.data() + pos, '\n', hit - pos);
      pos = feed ? static_cast<size_t>(static_cast<const char*>(feed) - piece.data()) + 1 : pos;
    }
    const void* feed = std::memchr(piece.data() + pos, '\n', piece.size() - pos);
    const size_t lineEnd = feed ? static_cast<size_t>(static_cast<const char*>(feed) - piece.data()) : piece.size();
    const std::string_view prepared = PrepareLine(piece.substr(pos, lineEnd - pos), buffers_.Scratch);
    if (!prepared.empty() && Passes(test, prepared, piece.substr(0, pos))) return true;
    pos = lineEnd + 1;
  }
  return false;
}

std::optional<TLineMatcher::TFound> TFileScan::TestLine(std::string_view prepared,
                                                       TCandidatesAt candidatesAt) {
  try {
    return matcher_.TestLine(prepared, probe_, candidatesAt);
  } catch (const std::runtime_error& failure) {
    SkipLine(lineNumber_, failure.what());
    return std::nullopt;
  }
}

bool TFileScan::Passes(const TStringTest& test, std::string_view prepared, std::string_view linesBefore) {
  try {
    return test.Test(prepared, probe_);
  } catch (const std::runtime_error& failure) {
    SkipLine(lineNumber_ + 1 + static_cast<int64_t>(CountByte(linesBefore, '\n')), failure.what());
    return false;
  }
}

void TFileScan::SkipLine(int64_t number, const char* reason) {
  if (result_.SkippedLines.empty()) result_.SkipReason = reason;
  result_.SkippedLines.push_back(number);
}

void TFileScan::CountMatch(bool verdict) {
  if (!verdict) return;
  if (!result_.HasFileNode) {
    result_.HasFileNode = true;
    result_.Facts = reader_->Facts(platform::fs::FileNamePart(path_));
  }
  ++result_.Matches;
}

// A huge line that ends its piece, the first listed of its file, becomes its shown text where it
// was read: the read buffer is handed over to the result rather than copied.
void TFileScan::AddLine(std::string_view prepared, int64_t number, bool matched) {
  constexpr size_t kHugeLine = 8 * 1024 * 1024;
  const std::less<const char*> before;
  const bool readHere = !before(prepared.data(), piece_.data()) && before(prepared.data(), piece_.data() + piece_.size());
  if (prepared.size() >= kHugeLine && lineEndsPiece_ && readHere && result_.Texts.empty() &&
      reader_->GiveAwayBuffer(piece_, result_.Texts)) {
    MakeShownTextInPlace(result_.Texts, prepared, settings_.MinimiseWhitespace);
    result_.Lines.push_back({0, result_.Texts.size(), number, matched});
    return;
  }
  result_.AddLine(prepared, settings_.MinimiseWhitespace, number, matched);
}

void TFileScan::KeepForBefore(std::string_view prepared, int64_t number) { before_.Push(prepared, number); }

void TFileScan::FinishFile() {
  result_.LineCount = lineNumber_;
  // Whole-file mode tests a piece once per string: its numbers come once per string, so a
  // line skipped by both is named once.
  std::vector<int64_t>& skipped = result_.SkippedLines;
  std::sort(skipped.begin(), skipped.end());
  skipped.erase(std::unique(skipped.begin(), skipped.end()), skipped.end());
  if (settings_.MatchProximity) {
    const bool verdict = CombineVerdict(seen1_, seen2_, matcher_.First() == nullptr, matcher_.MatchType());
    if (verdict && !result_.HasFileNode) {
      result_.HasFileNode = true;
      result_.WholeFileMatch = true;
      result_.Facts = reader_->Facts(platform::fs::FileNamePart(path_));
    }
  }
}

}  // namespace

void TFileScanResult::AddLine(std::string_view prepared, bool minimiseWhitespace, int64_t number, bool matched) {
  // A file's first listed line makes room for a few dozen, rather than growing a step at a time.
  if (Lines.empty()) {
    Lines.reserve(32);
    Texts.reserve(2048);  // a longer text makes its own room
  }
  const size_t start = Texts.size();
  AppendShownText(Texts, prepared, minimiseWhitespace);
  Lines.push_back({start, Texts.size() - start, number, matched});
}

TLinesRoom TFileScanResult::TakeRoom() {
  // Kept up to the room of a typical file with many matches.
  constexpr size_t kMostLines = 2048;
  constexpr size_t kMostTexts = 64 * 1024;
  TLinesRoom room;
  if (Lines.capacity() > kMostLines || Texts.capacity() > kMostTexts) return room;
  room.Lines = std::move(Lines);
  room.Texts = std::move(Texts);
  room.Lines.clear();
  room.Texts.clear();
  return room;
}

std::string TFileScanResult::TakeText(const TScannedLine& line) {
  if (line.TextLength == 0) return {};
  if (line.TextLength == Texts.size()) return std::move(Texts);
  return std::string(TextOf(line));
}

size_t DefaultMaxLineLength() {
  constexpr int64_t kLimit = int64_t{1} << 30;
  const int64_t quarter = platform::system::PhysicalMemoryBytes() / 4;
  return static_cast<size_t>(quarter > 0 ? std::min(kLimit, quarter) : kLimit);
}

TFileScanResult ScanFile(const TFileToScan& file, const TScanSettings& settings, TScanBuffers& buffers,
                         TScanControl& control) {
  try {
    TFileScan scan(file, settings, buffers, control);
    TFileScanResult result = scan.Run();
    if (!scan.ChangedWhileMapped()) return result;
    TScanSettings reading = settings;  // a file that changes under its mapping is read instead
    reading.MapFilesFrom = SIZE_MAX;
    return TFileScan(file, reading, buffers, control).Run();
  } catch (...) {  // even the notice of a failure could not be made inside the scan
    TFileScanResult result;
    result.Opened = true;
    result.Failed = true;
    result.ErrorMessage = kOutOfMemory;
    return result;
  }
}

}  // namespace search
