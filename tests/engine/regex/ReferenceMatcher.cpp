/*
 * A slow backtracking regular-expression matcher that serves tests as a reference. TParser reads
 * the expression as a list of character numbers and builds a tree of TNode. TMatcher walks that
 * tree over the line's characters in continuation style: each node calls next with the position
 * where it ended, and tries its next choice when next fails. ReferenceMatches tries every start
 * with a fresh matcher, so captures never carry from one start to another. Case folding beyond
 * ASCII asks the C library, so the first such use must happen under a UTF-8 locale.
 */
#include "ReferenceMatcher.h"

#include <array>
#include <cwctype>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "search/engine/bytes/Utf8.h"

namespace search::regextest {

namespace {

// Characters as numbers: bytes (0..255), or read as UTF-8, code points and, above them, the
// bytes that are not part of valid UTF-8.
constexpr int kRawBase = 0x110000;

// In UTF-8 mode a byte of 0x80 or more that DecodeUtf8 cannot read (length 0) becomes kRawBase
// plus the byte, so it never equals a code point. In byte mode each byte is simply its value.
std::vector<int> CharactersOf(std::string_view text, bool utf8) {
  std::vector<int> characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    char32_t codePoint = 0;
    const std::size_t length = utf8 && byte >= 0x80 ? DecodeUtf8(text.substr(i), codePoint) : 0;
    if (length > 0) {
      characters.push_back(static_cast<int>(codePoint));
      i += length;
    } else {
      characters.push_back(utf8 && byte >= 0x80 ? kRawBase + byte : byte);
      ++i;
    }
  }
  return characters;
}

// Letters compare by their upper case, as plain strings do; a letter beyond ASCII whose upper
// case is ASCII keeps itself.
int CaseKey(int c, bool utf8) {
  // Byte mode, ASCII non-letters and raw bytes keep their value. U+0131, whose upper case is 'I',
  // keeps itself, so it never matches an ASCII letter.
  if (c >= 'a' && c <= 'z') return c - 32;
  if (!utf8 || c < 0x80 || c >= kRawBase) return c;
  const int upper = static_cast<int>(std::towupper(static_cast<wint_t>(c)));
  return upper >= 0x80 ? upper : c;
}

// The characters beyond ASCII by case key; built at the first use, which must be in the
// UTF-8 locale.
const std::map<int, std::vector<int>>& CaseClasses() {
  // Built once, for 0x80 up to 0x1FFFF with surrogates skipped. Characters above that range belong
  // to no class, so SameCase returns just themselves.
  static const std::map<int, std::vector<int>> byKey = [] {
    std::map<int, std::vector<int>> keys;
    for (int x = 0x80; x <= 0x1FFFF; ++x) {
      if (x < 0xD800 || x > 0xDFFF) keys[CaseKey(x, true)].push_back(x);
    }
    return keys;
  }();
  return byKey;
}

// Every character with the same case key as c (c included).
std::vector<int> SameCase(int c, bool utf8) {
  // ASCII letters pair only with their other ASCII case, in line with CaseKey keeping non-ASCII
  // letters apart from them.
  if (c < 0x80) {
    if (c >= 'a' && c <= 'z') return {c, c - 32};
    if (c >= 'A' && c <= 'Z') return {c, c + 32};
    return {c};
  }
  if (!utf8 || c >= kRawBase) return {c};
  const auto found = CaseClasses().find(CaseKey(c, true));
  return found == CaseClasses().end() ? std::vector<int>{c} : found->second;
}

// chars is used by Chars nodes, number by Group and Ref, and min and max by Rep. kids holds the
// branches of an Alt, the steps of a Cat, or the single child of a Group or Rep.
struct TNode {
  enum Kind { Chars, Begin, End, Boundary, NotBoundary, Group, Cat, Alt, Rep, Ref } kind = Cat;
  std::function<bool(int)> chars;
  int number = 0;
  int min = 0, max = 0;  // max -1: no limit
  std::vector<TNode> kids;
};

// These classes are ASCII only, and a character above 0x7F is never a word character.
bool IsWord(int c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
class TParser {
 public:
  TParser(std::string_view text, bool ignoreCase, bool utf8)
      : text_(CharactersOf(text, utf8)), ignoreCase_(ignoreCase), utf8_(utf8) {}

  // Always returns an Alt node, with one kid when there is no '|'. It stops at ')' or at the end
  // of the text, leaving ')' to the caller.
  TNode Alternation() {
    TNode node;
    node.kind = TNode::Alt;
    node.kids.push_back(Sequence());
    while (pos_ < text_.size() && text_[pos_] == '|') {
      ++pos_;
      node.kids.push_back(Sequence());
    }
    return node;
  }

 private:
  TNode Sequence() {
    TNode node;
    node.kind = TNode::Cat;
    // Stops before '|' or ')', so Atom is never called past the end.
    while (pos_ < text_.size() && text_[pos_] != '|' && text_[pos_] != ')') {
      TNode atom = Atom();
      node.kids.push_back(Quantified(std::move(atom)));
    }
    return node;
  }

  // Takes '*', '+', '?', or a well-formed brace count. Otherwise the atom stands as it is, and a
  // bad '{' is then read later as a literal atom.
  TNode Quantified(TNode atom) {
    if (pos_ >= text_.size()) return atom;
    int min, max;
    const char c = text_[pos_];
    if (c == '*') { min = 0; max = -1; ++pos_; }
    else if (c == '+') { min = 1; max = -1; ++pos_; }
    else if (c == '?') { min = 0; max = 1; ++pos_; }
    else if (c == '{' && Braces(min, max)) {}
    else return atom;
    // Only whether a match exists is asked, so greedy and lazy give the same answer.
    if (pos_ < text_.size() && text_[pos_] == '?') ++pos_;  // lazy: same answer
    TNode node;
    node.kind = TNode::Rep;
    node.min = min;
    node.max = max;
    node.kids.push_back(std::move(atom));
    return node;
  }

  // Moves pos_ only when the braces are well formed. "{2,}" gives min 2 and max -1, while "{,3}"
  // fails for want of a first number.
  bool Braces(int& min, int& max) {
    std::size_t i = pos_ + 1;
    const auto number = [&](int& value) {
      const std::size_t first = i;
      value = 0;
      while (i < text_.size() && IsDigit(text_[i])) value = value * 10 + (text_[i++] - '0');
      return i > first;
    };
    if (!number(min) || i >= text_.size()) return false;
    if (text_[i] == '}') { max = min; pos_ = i + 1; return true; }
    if (text_[i] != ',') return false;
    ++i;
    if (!number(max)) max = -1;
    if (i >= text_.size() || text_[i] != '}') return false;
    pos_ = i + 1;
    return true;
  }

  // Ignoring case, a character is in the set when any character of its case class is, so with
  // ignore case [a-z] takes 'Q'.
  TNode CharNode(const std::function<bool(int)>& in) {
    TNode node;
    node.kind = TNode::Chars;
    const bool ignoreCase = ignoreCase_, utf8 = utf8_;
    node.chars = [in, ignoreCase, utf8](int c) {
      if (!ignoreCase) return in(c);
      for (int other : SameCase(c, utf8)) {
        if (in(other)) return true;
      }
      return false;
    };
    return node;
  }

  TNode Simple(TNode::Kind kind) {
    TNode node;
    node.kind = kind;
    return node;
  }

  TNode Atom() {
    // The caller guarantees pos_ is in range, and the character is consumed at once.
    const int c = text_[pos_++];
    if (c == '.') return CharNode([](int) { return true; });
    if (c == '^') return Simple(TNode::Begin);
    if (c == '$') return Simple(TNode::End);
    if (c == '(') {
      TNode node = Simple(TNode::Group);
      // Groups are numbered in the order their '(' appears, starting at 1.
      node.number = ++groups_;
      node.kids.push_back(Alternation());
      ++pos_;  // ')'
      return node;
    }
    if (c == '[') return Set();
    // Any other character is a literal, so a leading '*' matches a star.
    if (c != '\\') return CharNode([c](int x) { return x == c; });
    const int e = text_[pos_++];
    switch (e) {
      case 'd': return CharNode(IsDigit);
      case 'w': return CharNode(IsWord);
      case 's': return CharNode(IsSpace);
      case 'D': return CharNode([](int x) { return !IsDigit(x); });
      case 'W': return CharNode([](int x) { return !IsWord(x); });
      case 'S': return CharNode([](int x) { return !IsSpace(x); });
      case 'b': return Simple(TNode::Boundary);
      case 'B': return Simple(TNode::NotBoundary);
      default: break;
    }
    // \1 to \9 refer back to a group. Any other escape is the escaped character itself, so "\."
    // matches only '.'.
    if (e >= '1' && e <= '9') {
      TNode node = Simple(TNode::Ref);
      node.number = e - '0';
      return node;
    }
    return CharNode([e](int x) { return x == e; });
  }

  TNode Set() {
    bool negate = false;
    if (text_[pos_] == '^') { negate = true; ++pos_; }
    std::vector<std::pair<int, int>> ranges;
    std::vector<int (*)(int)> classes;
    bool first = true;
    // The first character is always a member, even ']', so "[]a]" holds ']' and 'a'.
    while (text_[pos_] != ']' || first) {
      first = false;
      int low = text_[pos_++];
      if (low == '\\') {
        const int e = text_[pos_++];
        if (e == 'd') { ranges.push_back({'0', '9'}); continue; }
        if (e == 'w') { classes.push_back([](int x) { return static_cast<int>(IsWord(x)); }); continue; }
        if (e == 's') { classes.push_back([](int x) { return static_cast<int>(IsSpace(x)); }); continue; }
        low = e;
      }
      int high = low;
      // A '-' before ']' is a member and not a range, so "[a-]" holds 'a' and '-'.
      if (text_[pos_] == '-' && text_[pos_ + 1] != ']') {
        high = text_[pos_ + 1];
        pos_ += 2;
      }
      ranges.push_back({low, high});
    }
    ++pos_;
    // Letter case is folded before a negation applies.
    TNode node = CharNode([=](int x) {
      bool in = false;
      for (auto [low, high] : ranges) in = in || (x >= low && x <= high);
      for (auto test : classes) in = in || test(x);
      return in;
    });
    // The negation wraps the folded test, so [^a] with ignore case also rejects 'A'.
    if (negate) node.chars = [in = node.chars](int x) { return !in(x); };
    return node;
  }

  std::vector<int> text_;
  bool ignoreCase_;
  bool utf8_;
  std::size_t pos_ = 0;
  int groups_ = 0;
};

// The line is held by reference and must outlive the matcher. The 16 capture slots are indexed by
// group number, and slot 0 is unused.
class TMatcher {
 public:
  TMatcher(const std::vector<int>& line, bool ignoreCase, bool utf8) : line_(line), ignoreCase_(ignoreCase), utf8_(utf8) {}

  using TNext = std::function<bool(int)>;

  // Returns true only when the node matches at pos and next accepts the position where it ended.
  bool Match(const TNode& node, int pos, const TNext& next) {
    const int size = static_cast<int>(line_.size());
    switch (node.kind) {
      case TNode::Chars:
        return pos < size && node.chars(line_[static_cast<std::size_t>(pos)]) && next(pos + 1);
      case TNode::Begin: return pos == 0 && next(pos);
      case TNode::End: return pos == size && next(pos);
      // A position outside the line counts as a non-word character, so \b holds at the start of a
      // line that begins with a letter.
      case TNode::Boundary: return WordAt(pos - 1) != WordAt(pos) && next(pos);
      case TNode::NotBoundary: return WordAt(pos - 1) == WordAt(pos) && next(pos);
      case TNode::Group:
        // The capture is set just before next runs and restored if next fails, so a later try
        // never sees a span left over from a failed path.
        return Match(node.kids[0], pos, [&, pos](int end) {
          const auto saved = captures_[static_cast<std::size_t>(node.number)];
          captures_[static_cast<std::size_t>(node.number)] = {pos, end};
          if (next(end)) return true;
          captures_[static_cast<std::size_t>(node.number)] = saved;
          return false;
        });
      case TNode::Cat: return Sequence(node, 0, pos, next);
      case TNode::Alt:
        for (const auto& kid : node.kids) {
          if (Match(kid, pos, next)) return true;
        }
        return false;
      case TNode::Rep: return Repeat(node, 0, pos, next);
      case TNode::Ref: {
        const auto [from, to] = captures_[static_cast<std::size_t>(node.number)];
        // A reference to a group that has not matched fails, while an empty capture matches the
        // empty text.
        if (from < 0) return false;
        const int length = to - from;
        if (pos + length > size) return false;
        for (int i = 0; i < length; ++i) {
          int a = line_[static_cast<std::size_t>(from + i)];
          int b = line_[static_cast<std::size_t>(pos + i)];
          // Ignoring case, characters compare by their case keys.
          if (ignoreCase_) { a = CaseKey(a, utf8_); b = CaseKey(b, utf8_); }
          if (a != b) return false;
        }
        return next(pos + length);
      }
    }
    return false;
  }

 private:
  bool WordAt(int pos) const {
    return pos >= 0 && pos < static_cast<int>(line_.size()) && IsWord(line_[static_cast<std::size_t>(pos)]);
  }

  bool Sequence(const TNode& node, std::size_t index, int pos, const TNext& next) {
    if (index == node.kids.size()) return next(pos);
    // Chains the kids through continuations: each kid's end becomes the start of the next kid.
    return Match(node.kids[index], pos, [&, index](int end) { return Sequence(node, index + 1, end, next); });
  }

  // Another turn of an unbounded loop is taken only when it consumes something, or is needed
  // to reach the minimum; a bounded one (?, {n,m}) may also take a turn that matches the empty
  // text, which sets the groups inside it (so (a*)?\1b matches b).
  bool Repeat(const TNode& node, int count, int pos, const TNext& next) {
    if (node.max < 0 || count < node.max) {
      const bool more = Match(node.kids[0], pos, [&, count, pos](int end) {
        // Refusing an empty turn once the minimum is met keeps a loop like (a*)* from recursing
        // forever.
        if (end == pos && count >= node.min && node.max < 0) return false;
        return Repeat(node, count + 1, end, next);
      });
      if (more) return true;
    }
    // Fewer turns are tried only after more have failed.
    return count >= node.min && next(pos);
  }

  const std::vector<int>& line_;
  bool ignoreCase_;
  bool utf8_;
  std::array<std::pair<int, int>, 16> captures_ = Unset();

  static std::array<std::pair<int, int>, 16> Unset() {
    std::array<std::pair<int, int>, 16> unset;
    unset.fill({-1, -1});
    return unset;
  }
};

}  // namespace

bool ReferenceMatches(std::string_view expression, std::string_view line, bool ignoreCase, bool utf8) {
  const TNode root = TParser(expression, ignoreCase, utf8).Alternation();
  const std::vector<int> characters = CharactersOf(line, utf8);
  // Starts run up to the line's length inclusive, so an expression that can match empty text
  // matches an empty line. Since next always accepts, any match at any start is enough.
  for (int start = 0; start <= static_cast<int>(characters.size()); ++start) {
    TMatcher matcher(characters, ignoreCase, utf8);
    if (matcher.Match(root, start, [](int) { return true; })) return true;
  }
  return false;
}

}  // namespace search::regextest
