/*
 * Builds the results tree from each matched file's rows and sorts the whole tree once the search
 * ends.
 */
#include "search/engine/run/ResultTreeSink.h"

#include "search/engine/results/ResultSorting.h"

namespace search {

void TResultTreeSink::File(TTreeViewFile&& file, TFileScanResult& lines) {
  TResultNode& node = tree_.AddFileNode(std::make_unique<TTreeViewFile>(std::move(file)));
  // Reserves once for all rows, then takes each line's text out of the scan result.
  node.Lines.reserve(lines.Lines.size());
  for (const TScannedLine& line : lines.Lines) {
    TResultTree::AddLineNode(node, lines.TakeText(line), line.Matched, line.Number);
  }
  node.Expanded = autoExpand_;
}

void TResultTreeSink::Finish(const TSortOptions& sort) { SortResults(tree_, sort); }

}  // namespace search
