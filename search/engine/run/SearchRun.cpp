#include "search/engine/run/SearchRun.h"

#include "search/engine/walk/FileFinder.h"
#include "search/engine/run/FileScanner.h"
#include "search/engine/matching/RegExprTest.h"
#include "search/engine/ScopeExit.h"
#include "search/engine/run/SearchContext.h"
#include "search/engine/TextRules.h"

namespace search {
namespace {

class TSearchRun final : private TWalkVisitor {
 public:
  TSearchRun(TSearchState& state, const TSearchCriteria& criteria, TResultsSink& results, TSearchControl& control,
             TSearchProgress* progress)
      : state_(state), criteria_(outcome_.Criteria), context_(results, control, progress), results_(results) {
    outcome_.Criteria = criteria;
  }

  TSearchOutcome Run();

 private:
  bool CompileExpressions();
  void ReadCriteriaTexts();
  void FindFiles(const TFindKey& key);
  void FilterFiles(TFileList& working);
  void SearchFiles(const TFileList& working);
  TFileScanner& Scanner();
  std::unique_ptr<TStringTest> StringTest(const std::string& text, const TRegExpr& expression) const;
  TSearchOutcome Finish();
  void UpdateStatus(const std::string& text) { context_.ShowStatus(state_.StatusTexts(text)); }

  // What the walk hands over: the found-file list fills, the busy dialog follows, and without
  // a filter each file's scan starts at once.
  void InFolder(const std::string& folder) override { context_.SetPath(folder); }
  void FileFound(TFileListEntry file, const TFoundFileHints& hints) override;
  void Notice(std::string text) override { context_.Notice(std::move(text)); }
  void PathDone() override { UpdateStatus(""); }
  TWalkAnswer Poll(bool waiting) override;

  TSearchState& state_;
  TSearchOutcome outcome_;
  // The criteria as read: the outcome's copy, whose Path and Files texts the run settles.
  TSearchCriteria& criteria_;
  TSearchContext context_;
  TResultsSink& results_;
  TMatchType matchType_ = TMatchType::Or;
  std::string path_;
  std::string files_;
  std::unique_ptr<TFileScanner> scanner_;
  bool scanAsFound_ = false;
};

TSearchOutcome TSearchRun::Run() {
  results_.Begin();
  if (!CompileExpressions()) return std::move(outcome_);
  matchType_ = criteria_.MatchType();
  criteria_.Path = NormalisePathText(criteria_.Path);
  ReadCriteriaTexts();

  TScopeExit closeBusy([this] { context_.CloseBusy(); });
  context_.ShowBusy();
  context_.SetOperation("");
  context_.SetPath("");

  const bool withinMatched = criteria_.SearchWithinMatchedFiles && state_.CanSearchWithinMatchedFiles();
  if (!withinMatched) {
    // The current texts are compared trimmed, but the key keeps the boxes' texts as typed,
    // so a box with surrounding blanks always finds again.
    const TFindKey current{path_, files_, criteria_.ExcludeFiles, criteria_.ExcludeFolders,
                           criteria_.RecurseSubdirectories};
    if (!(current == state_.LastFind)) {
      FindFiles({criteria_.Path, criteria_.Files, criteria_.ExcludeFiles, criteria_.ExcludeFolders,
                 criteria_.RecurseSubdirectories});
    }
  }

  if (state_.FoundFiles.Empty()) {
    if (!context_.Cancelled()) context_.Notice("*** No Files Found ***");
    return Finish();
  }
  UpdateStatus("Searching files...");
  context_.SetOperation("Searching...");
  context_.SetPath("");

  TFileList working;
  if (context_.Cancelled()) {
    return Finish();
  }
  if (criteria_.StringA.empty() && criteria_.StringB.empty()) {
    // A search by name only: every file that passes the filter is listed, none is read.
    state_.FoundFiles.ReadMissingFacts();
    FilterFiles(working);
    state_.MatchedFiles = working;
    context_.Files(working);
    return Finish();
  }
  // Without a filter the found files are searched as they are, with no copy of the list.
  const TFileList* toSearch = &working;
  if (withinMatched) {
    working = state_.MatchedFiles;
  } else if (criteria_.Filter.Active()) {
    FilterFiles(working);
  } else {
    toSearch = &state_.FoundFiles;
  }
  context_.Counters().Found = static_cast<int64_t>(toSearch->Count());
  state_.MatchedFiles.Clear();
  SearchFiles(*toSearch);
  if (!context_.Cancelled() && !context_.GaveResults() && context_.Counters().Matched == 0) {
    context_.Notice("*** No Matches Found ***");
  }
  return Finish();
}

// Regular expressions are compiled before anything else; a failure ends the run with one
// notice and nothing else changed.
bool TSearchRun::CompileExpressions() {
  if (!criteria_.RegularExpressions) return true;
  // The main window keeps r off and i the opposite of Case sensitive; the rest stay at their defaults.
  for (TRegExpr* expression : {&state_.RegExprA, &state_.RegExprB}) {
    expression->ModifierR = false;
    expression->ModifierI = !criteria_.CaseSensitive;
  }
  const std::optional<std::string> error =
      search::CompileExpressions(state_.RegExprA, criteria_.StringA, state_.RegExprB, criteria_.StringB);
  if (!error) return true;
  outcome_.Error = *error;
  context_.Notice(*error);
  return false;
}

void TSearchRun::ReadCriteriaTexts() {
  path_ = Trim(criteria_.Path);
  files_ = Trim(criteria_.Files);
  if (files_.empty()) {
    files_ = "*.*";
    criteria_.Files = files_;
  }
}

void TSearchRun::FindFiles(const TFindKey& key) {
  state_.LastFind = key;
  state_.FoundFiles.Clear();
  state_.MatchedFiles.Clear();
  if (PathHasExcludedFolder(key.ExcludeFolders, key.Path)) {
    context_.Notice("*** Excluded folder in search path: " + key.Path + " ***");
    return;
  }
  UpdateStatus("Finding files...");
  context_.SetOperation("Finding files...");
  // The facts serve the listing by name and the filter; a search of contents without a filter
  // needs neither.
  const bool byNameOnly = criteria_.StringA.empty() && criteria_.StringB.empty();
  const bool needsFacts = byNameOnly || criteria_.Filter.Active();
  // Without a filter every found file is searched, so its scan can start at once.
  scanAsFound_ = !needsFacts;
  TFileFinder finder(state_.LastFind, *this, needsFacts, EffectiveThreads(criteria_), scanAsFound_);
  if (!finder.FindFiles()) {
    // A cancelled find is never reused: the next search finds again.
    scanner_.reset();
    state_.LastFind = TFindKey{};
    state_.LastFind.RecurseSubdirectories = key.RecurseSubdirectories;
    state_.FoundFiles.Clear();
  }
}

void TSearchRun::FileFound(TFileListEntry file, const TFoundFileHints& hints) {
  if (scanAsFound_) Scanner().Prefetch(file.FileName, hints);
  state_.FoundFiles.AddEntry(std::move(file));
  ++context_.Counters().Found;
}

TWalkAnswer TSearchRun::Poll(bool waiting) {
  if (waiting) {
    context_.YieldNow();
  } else {
    context_.Yield();
  }
  return context_.Cancelled() ? TWalkAnswer::Quit : TWalkAnswer::Continue;
}

// The found files that pass the filter become the working list. A found-file list made for a
// search without a filter lacks the facts the filter tests, so they are read first.
void TSearchRun::FilterFiles(TFileList& working) {
  if (!criteria_.Filter.Active()) {
    working = state_.FoundFiles;
    return;
  }
  state_.FoundFiles.ReadMissingFacts();
  criteria_.Filter.FilterFiles(state_.FoundFiles, working);
}

// The test of one string: its compiled expression, or the plain string; none when it is empty.
std::unique_ptr<TStringTest> TSearchRun::StringTest(const std::string& text, const TRegExpr& expression) const {
  if (text.empty()) return nullptr;
  if (criteria_.RegularExpressions) return std::make_unique<TRegExprTest>(expression);
  return MakePlainStringTest(text, criteria_);
}

TFileScanner& TSearchRun::Scanner() {
  if (!scanner_) {
    scanner_ = std::make_unique<TFileScanner>(criteria_, matchType_, StringTest(criteria_.StringA, state_.RegExprA),
                                              StringTest(criteria_.StringB, state_.RegExprB), context_,
                                              state_.MatchedFiles);
  }
  return *scanner_;
}

void TSearchRun::SearchFiles(const TFileList& working) { Scanner().SearchFiles(working); }

TSearchOutcome TSearchRun::Finish() {
  const bool cancelled = context_.Cancelled();
  if (cancelled) context_.Notice("*** Search Cancelled ***");
  context_.ShowCounters();
  state_.TotalMatches = context_.Counters().TotalMatches;
  outcome_.Status = state_.StatusTexts(cancelled ? "Search cancelled" : "Finished");
  context_.ShowStatus(outcome_.Status);
  context_.CloseBusy();
  results_.Finish(criteria_.Sort);
  outcome_.End = cancelled ? TSearchEnd::Cancelled : TSearchEnd::Finished;
  return std::move(outcome_);
}

}  // namespace

TSearchOutcome RunSearch(TSearchState& state, const TSearchCriteria& criteria, TResultsSink& results,
                         TSearchControl& control, TSearchProgress* progress) {
  return TSearchRun(state, criteria, results, control, progress).Run();
}

}  // namespace search
