#pragma once
// The scan of one file, shared by FileScan.cpp (a file's pieces, line by line) and
// FileScanParts.cpp (a large mapped file cut into parts scanned on several threads at once).
// Nothing else uses it: ScanFile is the way in.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/engine/scanning/BeforeContext.h"
#include "search/engine/scanning/FileReader.h"
#include "search/engine/scanning/FileScan.h"

namespace search::detail {

inline constexpr size_t npos = std::string_view::npos;

// A CR that is not followed by LF is dropped from its line, which can join text that a
// search over the raw bytes would not see; such pieces are read line by line.
enum class TCarriageReturns { None, BeforeLineEnds, Lone };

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

// One file's scan, or one part's of a large mapped file, and what it found.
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
        literals_(matcher_.CandidateLiterals()),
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
  const std::vector<const TLiteralSearch*>& literals_;
  struct TCachedHit {
    size_t position = npos;
    bool known = false;
  };
  std::array<TCachedHit, 2> nextHits_{};  // the next hit of each literal in the current piece
  TFileScanResult result_;
  int64_t lineNumber_ = 0;        // the number of the last line read
  int afterLeft_ = 0;
  TBeforeContext before_;
  bool seen1_ = false;
  bool seen2_ = false;
  bool changedWhileMapped_ = false;
  bool endedEarly_ = false;
};

}  // namespace search::detail
