// search-cli: runs one search on the command line and prints the results tree.

#include <atomic>
#include <memory>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/RowWriter.h"
#include "search/engine/filter/FilterDescription.h"
#include "search/engine/results/ResultTexts.h"
#include "search/engine/run/ResultTreeSink.h"
#include "search/engine/run/SearchRun.h"
#include "search/engine/run/SearchState.h"
#include "search/engine/TextRules.h"

namespace {

std::atomic<bool> interrupted{false};

// The first Ctrl+C cancels the search (the results so far are printed); a second one ends the
// program at once, as command-line users expect.
void OnInterrupt(int) {
  if (interrupted.exchange(true)) _exit(130);
}

// Cancel comes from Ctrl+C, or from a write that failed: the results could not be seen.
class TCliControl final : public search::TSearchControl {
 public:
  explicit TCliControl(const cli::TRowWriter& writer) : writer_(writer) {}
  bool CancelRequested() override { return interrupted.load(std::memory_order_relaxed) || writer_.Failed(); }

 private:
  const cli::TRowWriter& writer_;
};

// The label text on the first line, then each clause of the hint on a line of its own.
void PrintFilterDescription(const search::TFileFilter& filter) {
  const search::TFilterDescription description = search::DescribeFilter(filter);
  std::string out = description.Label + "\n";
  for (const std::string& line : description.HintLines()) out += line + "\n";
  fputs(out.c_str(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  setlocale(LC_ALL, "");
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const auto options = cli::ParseCliOptions(arguments, error);
  if (!options) {
    fprintf(stderr, "search-cli: %s\n", error.c_str());
    return 2;
  }
  if (options->ShowHelp) {
    fputs(cli::kCliHelp, stdout);
    return 0;
  }
  if (options->ShowFilterDescription) {
    PrintFilterDescription(options->Criteria.Filter);
    return 0;
  }

  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESTART;  // a Ctrl+C while the results are written does not break the write
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);

  // The state lives until the process ends; freeing a large tree would only cost time.
  static search::TSearchState& state = *std::make_unique<search::TSearchState>().release();
  const search::TSearchCriteria& criteria = options->Criteria;
  cli::TRowWriter writer(STDOUT_FILENO, isatty(STDOUT_FILENO) == 0, options->Display);
  TCliControl control(writer);
  // Without sorting the rows are written as each file's results are complete and nothing is
  // kept, so memory does not grow with the number of results; else the tree keeps them.
  const bool streamed = criteria.Sort.SortField == search::kSortNone && !options->NamesOnly;
  search::TResultTreeSink tree(state.Results);
  const search::TSearchOutcome outcome =
      search::RunSearch(state, criteria, streamed ? static_cast<search::TResultsSink&>(writer) : tree, control);
  bool written;
  size_t files;
  if (options->NamesOnly) {
    const std::string names = search::JoinLines(search::GetAllFileNames(state.Results));
    written = fwrite(names.data(), 1, names.size(), stdout) == names.size() && fflush(stdout) == 0;
    files = state.Results.FileNodeCount();
  } else {
    if (!streamed) {
      for (const auto& node : state.Results.TopLevel()) writer.WriteNode(*node);
    }
    written = writer.Flush();
    files = streamed ? writer.FilesWritten() : state.Results.FileNodeCount();
  }
  if (!written) {
    fprintf(stderr, "search-cli: the results could not be written: %s\n", std::strerror(errno));
    return 2;
  }

  if (options->ShowStatus) {
    for (const std::string& panel : outcome.Status.Panels) {
      fprintf(stderr, "%s\n", search::Trim(panel).c_str());
    }
  }
  if (outcome.End == search::TSearchEnd::NotRun) {
    fprintf(stderr, "search-cli: %s\n", outcome.Error.empty() ? "the search could not run" : outcome.Error.c_str());
    return 2;
  }
  return files > 0 ? 0 : 1;
}
