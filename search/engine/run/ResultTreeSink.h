#pragma once
// The results sink that keeps the rows in a results tree, ordered when the search ends: the
// window's (which also tells its view) and search-cli's when it sorts or lists names.

#include "search/engine/results/ResultTree.h"
#include "search/engine/run/ResultsSink.h"

namespace search {

class TResultTreeSink : public TResultsSink {
 public:
  // With `autoExpand` every file node is marked open as it comes.
  explicit TResultTreeSink(TResultTree& tree, bool autoExpand = false) : tree_(tree), autoExpand_(autoExpand) {}

  void Begin() override { tree_.Clear(); }
  void File(TTreeViewFile&& file, TFileScanResult& lines) override;
  void Files(const TFileList& files) override { tree_.AddFileNodes(files); }
  void Notice(std::string text) override { tree_.AddErrorNode(std::move(text)); }
  void Finish(const TSortOptions& sort) override;

 private:
  TResultTree& tree_;
  bool autoExpand_;
};

}  // namespace search
