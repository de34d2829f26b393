/*
 * Builds and flattens the results tree, with file and error nodes at the top level and line nodes
 * in a file node's Lines. SaveResultNodes writes each node's save text in tree order.
 * LoadResultNodes rebuilds the tree from such texts, takes each text's first character as its
 * field separator and attaches each line text to the latest file node.
 */
#include "search/engine/results/ResultTree.h"

#include <charconv>
#include <utility>

#include "search/engine/TextRules.h"
#include "search/engine/bytes/AsciiFolding.h"

namespace search {

TResultNode& TResultTree::AddErrorNode(std::string text) {
  auto node = std::make_unique<TResultNode>();
  node->Payload = std::make_unique<TTreeViewError>(std::move(text));
  nodes_.push_back(std::move(node));
  return *nodes_.back();
}

TResultNode& TResultTree::AddFileNode(std::unique_ptr<TTreeViewFile> file) {
  auto node = std::make_unique<TResultNode>();
  node->Payload = std::move(file);
  nodes_.push_back(std::move(node));
  return *nodes_.back();
}

void TResultTree::AddFileNodes(const TFileList& files) {
  nodes_.reserve(nodes_.size() + files.Count());
  for (size_t i = 0; i < files.Count(); ++i) AddFileNodeFromEntry(files.GetEntry(i));
}

void TResultTree::AddLineNode(TResultNode& fileNode, std::string text, bool matched,
                              int64_t lineNumber) {
  fileNode.Lines.emplace_back(std::move(text), matched, lineNumber);
}

size_t TResultTree::FileNodeCount() const {
  size_t count = 0;
  // The bool adds as 0 or 1, so error nodes are not counted.
  for (const auto& node : nodes_) count += node->File() != nullptr;
  return count;
}

void TResultTree::SaveResultNodes(std::vector<std::string>& texts) const {
  texts.clear();
  for (const auto& node : nodes_) {
    if (node->Payload) texts.push_back(node->Payload->GetSaveText());
    for (const auto& line : node->Lines) texts.push_back(line.GetSaveText());
  }
}

namespace {

template <typename Number>
Number ParseNumber(const std::string& text) {
  Number value = 0;
  // from_chars leaves value untouched when no number is found, so a bad field parses as 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

void TResultTree::LoadResultNodes(const std::vector<std::string>& texts, bool autoExpand) {
  Clear();
  TResultNode* current = nullptr;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    // Save texts begin with their separator, so the kind is the second piece; e.g.
    // "|TTreeViewFile|a.txt|3" gives kind TTreeViewFile, field a.txt and 3 matches.
    const std::vector<std::string> pieces = SplitText(text, std::string(1, text.front()));
    if (pieces.size() < 2) continue;
    const std::string& kind = pieces[1];
    const std::string field = pieces.size() > 2 ? pieces[2] : std::string();
    if (SameTextIgnoringCase(kind, "TTreeViewFile")) {
      // A file is complete once the next one starts, so it is expanded here; the last file is
      // expanded after the loop.
      if (current != nullptr && autoExpand) current->Expanded = true;
      const int32_t matches = pieces.size() > 3 ? ParseNumber<int32_t>(pieces[3]) : 0;
      current = &AddFileNode(std::make_unique<TTreeViewFile>(field, matches));
    } else if (SameTextIgnoringCase(kind, "TTreeViewFileLine")) {
      // Line texts that come before any file, or that lack a line number, are dropped.
      if (current == nullptr || pieces.size() < 4) continue;
      // Only "-1", as GetSaveText writes it, marks a matched line; a missing flag means unmatched.
      const bool matched = pieces.size() > 4 && pieces[4] == "-1";
      AddLineNode(*current, field, matched, ParseNumber<int64_t>(pieces[3]));
    } else if (SameTextIgnoringCase(kind, "TTreeViewError")) {
      AddErrorNode(field);
    }
  }
  if (current != nullptr && autoExpand) current->Expanded = true;
}

std::vector<std::string> TResultTree::DisplayTexts(const TDisplayOptions& options) const {
  std::vector<std::string> texts;
  for (const auto& node : nodes_) {
    texts.push_back(node->Payload->GetDisplayText(options));
    for (const auto& line : node->Lines) texts.push_back(line.GetDisplayText(options));
  }
  return texts;
}

}  // namespace search
