/*
 * Turns search-cli's argument list into a TCliOptions by looking each argument up in tables. A
 * short name is first rewritten to its long form. A switch then sets one flag, and a value option
 * parses and stores its value or rejects it. The value comes after '=' in a long name, right after
 * a short name, or from the next argument. Parsing stops at the first problem with a one-line
 * error text. After the last argument, --path must have been given and be non-empty unless help or
 * the filter description was asked for.
 */
#include "cli/CliOptions.h"

#include "cli/FilterOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace cli {
namespace {

using search::TSearchCriteria;

// Context lines are listed from memory: far more than anyone reads, but a bound.
constexpr int kMaxContextLines = 10000;

bool ParseContextLines(const std::string& text, int& value);

// The whole text must be consumed and be non-negative: "12" gives 12, while "", "12x", "+3" and
// "-1" fail, and a number too large for int fails as out of range. On "-1" the target is still set
// to -1, but the whole parse then fails, so that value is never used.
bool ParseCount(const std::string& text, int& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= 0;
}

// Same rules plus the upper bound: "10000" is accepted, "10001" is rejected.
bool ParseContextLines(const std::string& text, int& value) {
  return ParseCount(text, value) && value <= kMaxContextLines;
}

// Lookup is exact and case-sensitive, so "--sort Path" is rejected as an invalid value.
const std::map<std::string, int> kSortFields = {
    {"path", search::kSortPath},         {"name", search::kSortName},
    {"matches", search::kSortMatches},   {"created", search::kSortCreated},
    {"modified", search::kSortModified}, {"accessed", search::kSortAccessed},
    {"size", search::kSortSize},         {"none", search::kSortNone},
};

const std::map<std::string, search::TMatchButton> kMatchButtons = {
    {"or", search::TMatchButton::Or},
    {"and", search::TMatchButton::And},
    {"and-not", search::TMatchButton::AndNot},
};

// Options that take no value: the flag they set.
std::map<std::string, std::function<void(TCliOptions&)>> Switches() {
  // The table is rebuilt on every call, and each entry sets exactly one field. A switch written
  // with a value, such as "--subdirs=1", is not taken as a switch, and because it is missing from
  // ValueOptions it then fails as an unknown option.
  return {
      {"--subdirs", [](TCliOptions& o) { o.Criteria.RecurseSubdirectories = true; }},
      {"--case-sensitive", [](TCliOptions& o) { o.Criteria.CaseSensitive = true; }},
      {"--whole-word", [](TCliOptions& o) { o.Criteria.WholeWordOnly = true; }},
      {"--regex", [](TCliOptions& o) { o.Criteria.RegularExpressions = true; }},
      {"--whole-file", [](TCliOptions& o) { o.Criteria.WholeFile = true; }},
      {"--no-lines", [](TCliOptions& o) { o.Criteria.ShowMatches = false; }},
      {"--no-minimise", [](TCliOptions& o) { o.Criteria.MinimiseWhitespace = false; }},
      {"--blank-lines", [](TCliOptions& o) { o.Criteria.IncludeBlankLines = true; }},
      {"--descending", [](TCliOptions& o) { o.Criteria.Sort.SortAscending = false; }},
      {"--show-size", [](TCliOptions& o) { o.Display.ShowFileSize = true; }},
      {"--show-created", [](TCliOptions& o) { o.Display.ShowFileCreationDate = true; }},
      {"--show-modified", [](TCliOptions& o) { o.Display.ShowFileModifiedDate = true; }},
      {"--show-accessed", [](TCliOptions& o) { o.Display.ShowFileAccessedDate = true; }},
      {"--status", [](TCliOptions& o) { o.ShowStatus = true; }},
      {"--names", [](TCliOptions& o) { o.NamesOnly = true; }},
      {"--help", [](TCliOptions& o) { o.ShowHelp = true; }},
      {"--filter-description", [](TCliOptions& o) { o.ShowFilterDescription = true; }},
  };
}

// Options that take a value: how they store it; false when the value is not acceptable.
std::map<std::string, std::function<bool(TCliOptions&, const std::string&)>> ValueOptions() {
  // Texts such as paths, masks and the two strings are stored as given and always accepted. The
  // parsed options return false so that the caller reports the value as invalid.
  return {
      {"--path", [](TCliOptions& o, const std::string& v) { o.Criteria.Path = v; return true; }},
      {"--files", [](TCliOptions& o, const std::string& v) { o.Criteria.Files = v; return true; }},
      {"--exclude-files",
       [](TCliOptions& o, const std::string& v) { o.Criteria.ExcludeFiles = v; return true; }},
      {"--exclude-folders",
       [](TCliOptions& o, const std::string& v) { o.Criteria.ExcludeFolders = v; return true; }},
      {"--string1", [](TCliOptions& o, const std::string& v) { o.Criteria.StringA = v; return true; }},
      {"--string2", [](TCliOptions& o, const std::string& v) { o.Criteria.StringB = v; return true; }},
      {"--match",
       [](TCliOptions& o, const std::string& v) {
         // Only the three words listed in kMatchButtons are accepted; anything else leaves
         // MatchButton unchanged and fails.
         const auto it = kMatchButtons.find(v);
         if (it == kMatchButtons.end()) return false;
         o.Criteria.MatchButton = it->second;
         return true;
       }},
      {"--before",
       [](TCliOptions& o, const std::string& v) {
         // Goes through the 0 to 10000 check; --after below does the same for the lines after a
         // match.
         return ParseContextLines(v, o.Criteria.NumberOfLinesToShowBeforeMatch);
       }},
      {"--after",
       [](TCliOptions& o, const std::string& v) {
         return ParseContextLines(v, o.Criteria.NumberOfLinesToShowAfterMatch);
       }},
      {"--sort",
       [](TCliOptions& o, const std::string& v) {
         const auto it = kSortFields.find(v);
         if (it == kSortFields.end()) return false;
         o.Criteria.Sort.SortField = it->second;
         return true;
       }},
      {"--threads",
       [](TCliOptions& o, const std::string& v) {
         // A count of zero threads is refused, so "-j0" fails while "-j4" stores 4.
         return ParseCount(v, o.Criteria.ScanThreads) && o.Criteria.ScanThreads >= 1;
       }},
      {"--filter-size", [](TCliOptions& o, const std::string& v) { return ParseSizeFilter(v, o.Criteria.Filter); }},
      {"--filter-created",
       [](TCliOptions& o, const std::string& v) { return ParseDateFilter(v, TDateKind::Created, o.Criteria.Filter); }},
      {"--filter-modified",
       [](TCliOptions& o, const std::string& v) { return ParseDateFilter(v, TDateKind::Modified, o.Criteria.Filter); }},
      {"--filter-accessed",
       [](TCliOptions& o, const std::string& v) { return ParseDateFilter(v, TDateKind::Accessed, o.Criteria.Filter); }},
      {"--filter-attr",
       [](TCliOptions& o, const std::string& v) { return ParseAttributeFilter(v, o.Criteria.Filter); }},
  };
}

// Looked up by an argument's first two characters only. So "-j4" becomes "--threads" with the
// value "4". "-sc" becomes "--subdirs" with the value "c", which fails as unknown, so short
// switches cannot be combined.
const std::map<std::string, std::string> kShortNames = {
    {"-p", "--path"},         {"-f", "--files"},   {"-1", "--string1"},
    {"-2", "--string2"},      {"-m", "--match"},   {"-s", "--subdirs"},
    {"-c", "--case-sensitive"}, {"-w", "--whole-word"}, {"-r", "--regex"},
    {"-B", "--before"},       {"-A", "--after"},   {"-h", "--help"},
    {"-j", "--threads"},
};

}  // namespace

// Options fill in one defaulted TCliOptions in order, so a later repeat of a value option
// overwrites the earlier one, for example the last --path wins.
std::optional<TCliOptions> ParseCliOptions(const std::vector<std::string>& arguments,
                                           std::string& error) {
  TCliOptions options;
  // Matches the "*.*" default stated in the help text; an explicit --files replaces it.
  options.Criteria.Files = "*.*";
  const auto switches = Switches();
  const auto valueOptions = ValueOptions();
  bool pathGiven = false;

  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;
    // Starts-with test. "--before=3" splits into the name "--before" and the value "3". "--path="
    // gives an empty value, which is stored and later caught by the required-path check.
    if (name.rfind("--", 0) == 0) {
      if (const size_t equals = name.find('='); equals != std::string::npos) {
        inlineValue = name.substr(equals + 1);
        name.resize(equals);
      }
    } else if (const auto shortName = kShortNames.find(name.substr(0, 2)); shortName != kShortNames.end()) {
      // "-j4" is "-j 4" for options that take a value.
      if (name.size() > 2) inlineValue = name.substr(2);
      // A bare "-p" has no inline value, so its value is taken from the next argument. An argument
      // that is not an option, such as "docs", matches no short name and falls through to the
      // unknown-option error, since positional arguments are not accepted.
      name = shortName->second;
    }

    // A switch is used only without an inline value; with one, the name is looked up among the
    // value options.
    if (const auto flag = switches.find(name); flag != switches.end() && !inlineValue) {
      flag->second(options);
      continue;
    }
    const auto option = valueOptions.find(name);
    if (option == valueOptions.end()) {
      error = "unknown option '" + arguments[i] + "' (see --help)";
      return std::nullopt;
    }
    // A value option as the last argument, such as a trailing "-B", has nothing after it to read.
    if (!inlineValue && i + 1 >= arguments.size()) {
      error = "option '" + arguments[i] + "' needs a value";
      return std::nullopt;
    }
    // The next argument is used as the value whatever it looks like, so "-p -s" sets the path to
    // "-s" and skips the -s switch.
    const std::string value = inlineValue ? *inlineValue : arguments[++i];
    if (!option->second(options, value)) {
      // The error names the long form after the short name was mapped, so "-B x" reports
      // "--before".
      error = "invalid value '" + value + "' for option '" + name + "'";
      return std::nullopt;
    }
    // Set only after the value was accepted. The path is checked for emptiness separately below,
    // because "-p ''" is accepted here.
    pathGiven |= name == "--path";
  }
  // Help and the filter description need no path, because both print text and stop before any
  // search.
  if (!options.ShowHelp && !options.ShowFilterDescription && (!pathGiven || options.Criteria.Path.empty())) {
    error = "the --path option is required (see --help)";
    return std::nullopt;
  }
  return options;
}

// Printed as-is for --help; the defaults and limits it states must be kept in step with the
// parsing above.
const char* const kCliHelp =
    "Usage: search-cli -p PATHS [options]\n"
    "Searches files for up to two strings and prints the results tree, one row a line.\n"
    "\n"
    "Where to look:\n"
    "  -p, --path TEXT            folders, separated by ';' (required)\n"
    "  -f, --files TEXT           file masks with * and ?, separated by ';' (default *.*)\n"
    "      --exclude-files TEXT   file masks to leave out\n"
    "      --exclude-folders TEXT folder names not to enter\n"
    "  -s, --subdirs              search subfolders too\n"
    "What to find:\n"
    "  -1, --string1 TEXT         the first string\n"
    "  -2, --string2 TEXT         the second string\n"
    "  -m, --match or|and|and-not how the two strings combine (default or)\n"
    "  -c, --case-sensitive       letter case must match\n"
    "  -w, --whole-word           matches must stand as whole words\n"
    "  -r, --regex                the strings are regular expressions\n"
    "      --whole-file           combine the strings across the whole file, not per line\n"
    "What to show:\n"
    "      --no-lines             list matching files without their lines\n"
    "      --no-minimise          keep runs of blanks in the lines shown\n"
    "  -B, --before N             context lines before a match (default 2, at most 10000)\n"
    "  -A, --after N              context lines after a match (default 2, at most 10000)\n"
    "      --blank-lines          let blank lines count as context\n"
    "      --sort path|name|matches|created|modified|accessed|size|none   (default path;\n"
    "                             none keeps the order the files were found in and writes\n"
    "                             each file's rows as soon as they are complete)\n"
    "      --descending           sort in descending order\n"
    "      --show-size, --show-created, --show-modified, --show-accessed\n"
    "      --names                print only the files' names, sorted, each once\n"
    "      --status               print the four status texts on standard error\n"
    "  -j, --threads N            threads reading files (default: the number of cores, and up\n"
    "                             to 8 per core while files come from the disk rather than the\n"
    "                             page cache; at most 8 per core and 64 in all, a larger N\n"
    "                             counts as that many); a file of 64 MB or more is read in\n"
    "                             parts on up to N threads at once\n"
    "Which found files to keep:\n"
    "      --filter-size MIN:MAX  size in bytes; either side may be empty for no bound\n"
    "      --filter-created WHEN, --filter-modified WHEN, --filter-accessed WHEN\n"
    "                             WHEN is last:N:UNIT (UNIT minutes, hours, days, weeks, months\n"
    "                             or years) or between:FROM,TO with local date-times written\n"
    "                             YYYY-MM-DDTHH:MM:SS; either side may be empty\n"
    "      --filter-attr LIST     +name (must be set) or -name (must not be set), separated by\n"
    "                             ',': archive, readonly, system, hidden, compressed\n"
    "      --filter-description   print the filter's description and hint, then exit\n"
    "  -h, --help                 show this help\n"
    "\n"
    "Rows written to a pipe or a file show line feeds, tabs, backslashes and other control\n"
    "characters escaped (\\n, \\t, \\\\, \\xHH), so that every row is one line.\n"
    "\n"
    "Exit status: 0 when a file is listed, 1 when none is, 2 when the search could not run or\n"
    "the results could not be written.\n"
    "Ctrl+C cancels: the results so far are printed, then \"*** Search Cancelled ***\".\n";

}  // namespace cli
