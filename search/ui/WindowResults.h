#pragma once
// The window's results sink: the rows go into the results tree, and the results view's model
// is told of them as they come (each addition in an update bracket of the model).

#include "search/engine/run/ResultTreeSink.h"

class TResultsModel;

class TWindowResults final : public search::TResultTreeSink {
 public:
  TWindowResults(search::TResultTree& tree, TResultsModel& model, bool autoExpand)
      : TResultTreeSink(tree, autoExpand), model_(model) {}

  void Begin() override;
  void File(search::TTreeViewFile&& file, search::TFileScanResult& lines) override;
  void Files(const search::TFileList& files) override;
  void Notice(std::string text) override;
  void Finish(const search::TSortOptions& sort) override;

 private:
  TResultsModel& model_;
};
