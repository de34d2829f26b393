// Tested by tests/engine/regex/RegExprExecTest.cpp (RequiredLiteralIsWhatEveryMatchContains).

#include "search/engine/regex/RegExprPrefilter.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "search/engine/bytes/Utf8.h"

namespace search {

namespace {

using Kind = TRegExprNodeKind;

// Limits on how many exact texts a node may have and on each text's length; past them the texts
// are dropped.
constexpr std::size_t kMaxStrings = 16;
constexpr std::size_t kMaxLength = 64;

// One exact text a node can match. Letters that match in either case are kept in lower case
// with `folded` set.
struct TText {
  std::string bytes;
  bool folded = false;
  bool operator==(const TText&) const = default;
  // Ordering and equality over both fields let Normalize sort the texts and drop duplicates.
  bool operator<(const TText& other) const {
    return std::tie(bytes, folded) < std::tie(other.bytes, other.folded);
  }
};

// What the prefilter knows of a node: the complete list of texts it matches (when short), and
// the best literal that each of its matches contains.
struct TInfo {
  // exact means texts is the complete list of what the node matches; best may be set even when it
  // is not.
  bool exact = false;
  std::vector<TText> texts;
  TRegExprRequiredLiteral best;
};

// Each byte is worth two and ignoring case costs one, so a longer literal always wins and at equal
// length the exact one does: "abc" scores 6, "ABCD" ignoring case 7.
int Score(const TRegExprRequiredLiteral& literal) {
  return static_cast<int>(literal.text.size()) * 2 - (literal.ignoreCase ? 1 : 0);
}

void Consider(TRegExprRequiredLiteral& best, const TRegExprRequiredLiteral& candidate) {
  // Empty literals never count, and a tie keeps the earlier one.
  if (!candidate.text.empty() && Score(candidate) > Score(best)) best = candidate;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(AsciiFold(static_cast<unsigned char>(c)));
  return text;
}

// Precondition: texts is not empty. E.g. "foobar" and "fooqux" give 3.
std::size_t CommonPrefix(const std::vector<std::string>& texts) {
  std::size_t length = texts.front().size();
  for (const auto& text : texts) {
    length = std::min(length, static_cast<std::size_t>(std::mismatch(
        text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(length, text.size())),
        texts.front().begin()).first - text.begin()));
  }
  return length;
}

std::size_t CommonSuffix(const std::vector<std::string>& texts) {
  std::vector<std::string> reversed;
  for (const auto& text : texts) reversed.emplace_back(text.rbegin(), text.rend());
  return CommonPrefix(reversed);
}

// The longest literal at the start or at the end of all the texts. Texts that differ only in
// letter case give a literal to be found ignoring case.
TRegExprRequiredLiteral LiteralOf(const std::vector<TText>& texts) {
  TRegExprRequiredLiteral literal;
  if (texts.empty()) return literal;
  bool folded = false;
  std::vector<std::string> exact, lower;
  for (const auto& text : texts) {
    folded = folded || text.folded;
    exact.push_back(text.bytes);
    lower.push_back(Lower(text.bytes));
  }
  const auto best = [](const std::vector<std::string>& list) {
    const std::size_t prefix = CommonPrefix(list);
    const std::size_t suffix = CommonSuffix(list);
    const std::string& first = list.front();
    // The longer of the common prefix and suffix, the prefix on a tie.
    return prefix >= suffix ? first.substr(0, prefix) : first.substr(first.size() - suffix);
  };
  // When any text is folded its letters stand for either case, so only the lowered list counts;
  // e.g. "Ab" and "ab" share just the suffix "b" exactly but all of "ab" ignoring case, which
  // wins.
  if (!folded) literal.text = best(exact);
  const std::string ignoringCase = best(lower);
  if (ignoringCase.size() > literal.text.size()) {
    literal.text = ignoringCase;
    literal.ignoreCase = true;
  }
  return literal;
}

void Normalize(std::vector<TText>& texts) {
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

TInfo Exact(std::vector<TText> texts) {
  TInfo info;
  info.exact = true;
  Normalize(texts);
  info.texts = std::move(texts);
  return info;
}

// A letter present in both cases gives one lower-case text marked folded, taken when the
// lower-case byte is reached; [aA] gives a folded "a", [a] a plain "a".
std::vector<TText> SetTexts(const TRegExprByteSet& set) {
  std::vector<TText> texts;
  for (unsigned b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    if (!set.Test(c)) continue;
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const unsigned char other = letter ? static_cast<unsigned char>(c ^ 0x20) : c;
    if (letter && set.Test(other)) {
      if (c >= 'a') texts.push_back({std::string(1, static_cast<char>(c)), true});
    } else {
      texts.push_back({std::string(1, static_cast<char>(c)), false});
    }
  }
  return texts;
}

// All texts of `first` followed by one of `second`, or nothing when that list would be too long.
bool Cross(const std::vector<TText>& first, const std::vector<TText>& second,
           std::vector<TText>& result) {
  // The product is checked before joining, so the result never holds more than 16 texts.
  if (first.size() * second.size() > kMaxStrings) return false;
  result.clear();
  for (const auto& a : first) {
    for (const auto& b : second) {
      if (a.bytes.size() + b.bytes.size() > kMaxLength) return false;
      result.push_back({a.bytes + b.bytes, a.folded || b.folded});
    }
  }
  Normalize(result);
  return true;
}

TInfo Analyze(const TRegExprNode& node);

TInfo AnalyzeConcat(const std::vector<TRegExprNode>& children) {
  TRegExprRequiredLiteral best;
  // The run starts as the single empty text, so the first exact child joins it unchanged.
  TInfo run = Exact({TText{}});
  bool whole = true;  // every child joined the run: the concatenation's texts are known
  for (const auto& child : children) {
    TInfo info = Analyze(child);
    Consider(best, info.best);
    std::vector<TText> joined;
    // Exact children join the run while Cross allows; a child that cannot join ends the run, whose
    // literal is then considered, and starts the next one. For ab.cd the runs give "ab" and "cd",
    // both scoring 4, and "ab" is kept as the earlier.
    if (run.exact && info.exact && Cross(run.texts, info.texts, joined)) {
      run.texts = std::move(joined);
      continue;
    }
    whole = false;
    if (run.exact) Consider(best, LiteralOf(run.texts));
    run = std::move(info);
  }
  if (run.exact) Consider(best, LiteralOf(run.texts));
  // The concatenation is exact only when every child joined the run.
  TInfo result = whole ? Exact(run.texts) : TInfo{};
  result.best = best;
  return result;
}

TInfo AnalyzeAlternate(const std::vector<TRegExprNode>& children) {
  std::vector<TText> texts;
  for (const auto& child : children) {
    TInfo info = Analyze(child);
    // A literal must appear in every branch, so one branch with unknown texts leaves nothing known
    // for the alternation.
    if (!info.exact) return {};
    texts.insert(texts.end(), info.texts.begin(), info.texts.end());
    if (texts.size() > kMaxStrings) return {};
  }
  TInfo result = Exact(std::move(texts));
  result.best = LiteralOf(result.texts);
  return result;
}

TInfo AnalyzeRepeat(const TRegExprNode& node) {
  TInfo child = Analyze(node.children.front());
  // With no required copy the child may be absent: only x? stays exact, by adding the empty text,
  // and other optional repeats give nothing.
  if (node.min == 0) {
    if (node.max == 1 && child.exact && child.texts.size() < kMaxStrings) {
      child.texts.push_back(TText{});
      return Exact(std::move(child.texts));
    }
    return {};
  }
  TInfo result;
  // With at least one copy, whatever every copy contains the repeat contains too.
  result.best = child.best;
  if (!child.exact) return result;
  Consider(result.best, LiteralOf(child.texts));
  // Fixed counts up to 8 are unrolled, e.g. (ab){3} gives exactly "ababab", as long as Cross stays
  // within its limits.
  if (node.max == node.min && node.min <= 8) {
    std::vector<TText> texts = child.texts;
    std::vector<TText> joined;
    for (int copy = 1; copy < node.min; ++copy) {
      if (!Cross(texts, child.texts, joined)) return result;
      texts = joined;
    }
    TInfo exact = Exact(std::move(texts));
    exact.best = result.best;
    Consider(exact.best, LiteralOf(exact.texts));
    return exact;
  }
  return result;
}

TInfo Analyze(const TRegExprNode& node) {
  switch (node.kind) {
    case Kind::Empty:
    case Kind::Assertion:
      // Empty nodes and assertions consume no bytes, so their only text is the empty one.
      return Exact({TText{}});
    case Kind::Set: {
      std::vector<TText> texts = SetTexts(node.set);
      // Sets of more than four texts, such as \d, are not tracked.
      if (texts.empty() || texts.size() > 4) return {};
      TInfo info = Exact(std::move(texts));
      info.best = LiteralOf(info.texts);
      return info;
    }
    case Kind::Chars: {
      // A few characters beyond ASCII: their UTF-8 forms, which the line holds as they are.
      std::vector<TText> texts;
      // Raw bytes are not listed as texts, so a set holding any gives nothing; each range must
      // span at most four characters and the total at most four.
      if (node.chars.RawBytes().Count() > 0) return {};
      for (const auto& [first, last] : node.chars.Ranges()) {
        if (last - first >= 4) return {};
        for (char32_t c = first; c <= last; ++c) {
          TText text;
          EncodeUtf8(c, text.bytes);
          texts.push_back(std::move(text));
        }
        if (texts.size() > 4) return {};
      }
      if (texts.empty()) return {};
      TInfo info = Exact(std::move(texts));
      info.best = LiteralOf(info.texts);
      return info;
    }
    case Kind::Group:
      // A group matches exactly what its content does.
      return Analyze(node.children.front());
    case Kind::Concat:
      return AnalyzeConcat(node.children);
    case Kind::Alternate:
      return AnalyzeAlternate(node.children);
    case Kind::Repeat:
      return AnalyzeRepeat(node);
    case Kind::Backref:
      return {};
  }
  return {};
}

}  // namespace

// Returns the best literal found anywhere in the tree, or the default literal when none is found.
TRegExprRequiredLiteral FindRequiredLiteral(const TRegExprNode& root) {
  TInfo info = Analyze(root);
  TRegExprRequiredLiteral best = info.best;
  if (info.exact) Consider(best, LiteralOf(info.texts));
  return best;
}

}  // namespace search
