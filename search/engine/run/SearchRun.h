#pragma once
// The Search command: one complete search from the criteria to the sorted results.
//
// How a search flows, top to bottom (each step in its own folder of search/engine/):
//   criteria/  the one description of a search: the six boxes, the match type, the options;
//   walk/      the finder walks the Path folders into the found-file list, handing each file
//              and notice to its visitor (the run);
//   filter/    the filter narrows the found files to the working list (when one is set);
//   scanning/  the scanner reads each file in large pieces, on worker threads in list order,
//              and keeps the matched lines with their context;
//   matching/  the line matcher judges lines by String 1 and String 2 (plain strings, or
//              expressions of regex/), skipping to candidate lines with the literal search;
//   bytes/     the floor: UTF-8, ASCII folding, byte and literal search, line preparation;
//   run/       (here) drives the steps and hands every file's rows and every notice to the
//              results sink, the busy dialog's texts to the progress, and asks the control
//              about Cancel;
//   results/   the results tree and its sorting, which the window's sink keeps;
//   history/   the searches the window remembers, made from the outcome.
// Nothing flows back up: a stage includes only the stages below it (scripts/check-layers).

#include "search/engine/criteria/SearchCriteria.h"
#include "search/engine/run/ResultsSink.h"
#include "search/engine/run/SearchControl.h"
#include "search/engine/run/SearchProgress.h"
#include "search/engine/run/SearchState.h"

namespace search {

enum class TSearchEnd {
  NotRun,     // the expressions did not compile: one notice, nothing else happened
  Finished,
  Cancelled,
};

struct TSearchOutcome {
  TSearchEnd End = TSearchEnd::NotRun;
  // The criteria as the boxes should now show them: the Path normalised (NormalisePathText),
  // an empty Files box as "*.*".
  TSearchCriteria Criteria;
  // Why a search did not run (the expression's error); it went to the sink as a notice too.
  std::string Error;
  // The status-bar texts it ended with; none for a search that did not run.
  TStatusTexts Status;
};

// Runs one search, keeping in the state what the next one needs (the found-file list and the
// key it was found with, the matched files, the total). The results go to the sink; Cancel is
// asked of the control; the busy dialog and the status bar follow the progress, when given.
TSearchOutcome RunSearch(TSearchState& state, const TSearchCriteria& criteria, TResultsSink& results,
                         TSearchControl& control, TSearchProgress* progress = nullptr);

}  // namespace search
