// Tested by tests/engine/FileScannerTest.cpp (ScanFixture: context, blank lines, line ends,
// minimising, cancel) and tests/engine/FileReadingTest.cpp (reading, mapping, huge lines).

#include "search/engine/scanning/FileScan.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>

#include "platform/system/PhysicalMemory.h"
#include "search/engine/bytes/ByteCount.h"
#include "search/engine/bytes/ByteFind.h"
#include "search/engine/scanning/FileScanPass.h"
#include "search/engine/bytes/LineText.h"

namespace search {
namespace {

constexpr const char* kOutOfMemory = "Out of memory";

}  // namespace

namespace detail {
namespace {

// The number of lines in a piece of whole lines (the last may lack its LF).
size_t CountLines(std::string_view lines) {
  if (lines.empty()) return 0;
  return CountByte(lines, '\n') + (lines.back() != '\n' ? 1 : 0);
}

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

}  // namespace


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

void TFileScan::Fail(int code, std::string message) {
  result_.Failed = true;
  result_.ErrorCode = code;
  result_.ErrorMessage = std::move(message);
}

void TFileScan::ScanPiece(std::string_view piece, TCarriageReturns carriageReturns, size_t noLineEndBefore) {
  nextHits_ = {};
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
        const char* feed = FindLastByte(piece.data() + searchFrom, piece.data() + hit, '\n');
        lineStart = feed ? static_cast<size_t>(feed - piece.data()) + 1 : pos;
        lineEndFrom = hit;
      }
      if (lineStart > pos) {
        SkipLines(piece.substr(pos, lineStart - pos));
        pos = lineStart;
      }
      if (hit == npos) return;
    }
    const char* feed = FindFirstByte(piece.data() + lineEndFrom, piece.data() + piece.size(), '\n');
    const size_t lineEnd = feed ? static_cast<size_t>(feed - piece.data()) : piece.size();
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
      const char* feed = FindLastByte(piece.data() + pos, piece.data() + hit, '\n');
      pos = feed ? static_cast<size_t>(feed - piece.data()) + 1 : pos;
    }
    const char* feed = FindFirstByte(piece.data() + pos, piece.data() + piece.size(), '\n');
    const size_t lineEnd = feed ? static_cast<size_t>(feed - piece.data()) : piece.size();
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
  if (settings_.WholeFile) {
    const bool verdict = CombineVerdict(seen1_, seen2_, matcher_.First() == nullptr, matcher_.MatchType());
    if (verdict && !result_.HasFileNode) {
      result_.HasFileNode = true;
      result_.WholeFileMatch = true;
      result_.Facts = reader_->Facts(platform::fs::FileNamePart(path_));
    }
  }
}

}  // namespace detail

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
    detail::TFileScan scan(file, settings, buffers, control);
    TFileScanResult result = scan.Run();
    if (!scan.ChangedWhileMapped()) return result;
    TScanSettings reading = settings;  // a file that changes under its mapping is read instead
    reading.MapFilesFrom = SIZE_MAX;
    return detail::TFileScan(file, reading, buffers, control).Run();
  } catch (...) {  // even the notice of a failure could not be made inside the scan
    TFileScanResult result;
    result.Opened = true;
    result.Failed = true;
    result.ErrorMessage = kOutOfMemory;
    return result;
  }
}

}  // namespace search
