/*
 * Forwards each result event to the tree sink and keeps the results model informed. Additions run
 * inside a model update bracket, clearing is reported after Begin, and sorting is reported after
 * Finish.
 */
#include "search/ui/WindowResults.h"

#include "search/engine/ScopeExit.h"
#include "search/ui/ResultsModel.h"

namespace {

// Runs the change inside an update bracket of the model, closed however the change ends.
template <typename Change>
void Update(TResultsModel& model, Change change) {
  model.BeginUpdate();
  // The scope guard ends the bracket even when the change throws.
  const search::TScopeExit end([&model] { model.EndUpdate(); });
  change();
}

}  // namespace

void TWindowResults::Begin() {
  TResultTreeSink::Begin();
  // Reported after the tree has been reset, so the model sees the cleared tree.
  model_.Cleared();
}

void TWindowResults::File(search::TTreeViewFile&& file, search::TFileScanResult& lines) {
  Update(model_, [&] { TResultTreeSink::File(std::move(file), lines); });
}

void TWindowResults::Files(const search::TFileList& files) {
  Update(model_, [&] { TResultTreeSink::Files(files); });
}

void TWindowResults::Notice(std::string text) {
  Update(model_, [&] { TResultTreeSink::Notice(std::move(text)); });
}

void TWindowResults::Finish(const search::TSortOptions& sort) {
  TResultTreeSink::Finish(sort);
  // Reported only after the tree sink has sorted.
  model_.Sorted();
}
