/*
 * Collects what a directory walk reports into public vectors that a test reads afterwards, and
 * lets the test stop the walk: quitWhen is a predicate consulted on each poll with the visitor's
 * current state.
 */
#pragma once
// A walk visitor for tests: keeps the files found and the notices, and quits on request.

#include <functional>
#include <string>
#include <vector>

#include "search/engine/walk/WalkVisitor.h"

class RecordingVisitor : public search::TWalkVisitor {
 public:
  void InFolder(const std::string& folder) override { folders.push_back(folder); }
  void FileFound(search::TFileListEntry file, const search::TFoundFileHints&) override {
    files.push_back(std::move(file.FileName));
  }
  void Notice(std::string text) override { notices.push_back(std::move(text)); }
  search::TWalkAnswer Poll(bool) override {
    ++polls;
    // An empty quitWhen means the walk always continues.
    return quitWhen && quitWhen(*this) ? search::TWalkAnswer::Quit : search::TWalkAnswer::Continue;
  }

  std::vector<std::string> folders;
  std::vector<std::string> files;
  std::vector<std::string> notices;
  int polls = 0;
  std::function<bool(RecordingVisitor&)> quitWhen;
};
