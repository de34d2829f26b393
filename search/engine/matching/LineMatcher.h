#pragma once
// Judges lines by String 1 and String 2 and combines the answers by the match type: per line,
// or, in whole-file mode with And or And Not, once per file from what the lines showed.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "search/engine/matching/MatchType.h"
#include "search/engine/matching/StringTest.h"

namespace search {

// Or: a or b. And: a and b. And Not: (a or String 1 empty) and not b.
bool CombineVerdict(bool found1, bool found2, bool stringAEmpty, TMatchType matchType);

// Where each string's candidate literal first occurs in a line, where the caller knows it
// (see TStringTest::TestKnowingCandidate).
struct TCandidatesAt {
  std::optional<size_t> first;
  std::optional<size_t> second;
};

class TLineMatcher {
 public:
  // A null test stands for an empty string, which never matches.
  TLineMatcher(std::unique_ptr<TStringTest> first, std::unique_ptr<TStringTest> second,
               TMatchType matchType, bool wholeFile);

  struct TFound {
    bool first = false;
    bool second = false;
  };
  // Throws what the string tests throw (see TStringTest::Test).
  TFound TestLine(std::string_view prepared, TCancelProbe& probe, TCandidatesAt candidatesAt = {}) const;
  bool Verdict(TFound found) const { return CombineVerdict(found.first, found.second, !first_, matchType_); }

  // Whole-file mode with And or And Not: lines get no verdict, the file does.
  bool JudgesWholeFile() const { return wholeFile_ && matchType_ != TMatchType::Or; }
  TMatchType MatchType() const { return matchType_; }
  const TStringTest* First() const { return first_.get(); }
  const TStringTest* Second() const { return second_.get(); }
  // The literals that every line with a true verdict contains (one per string at most); empty
  // when every line must be tested (a string without such a literal, or And Not with String 1
  // empty).
  const std::vector<const TLiteralSearch*>& CandidateLiterals() const { return candidates_; }

 private:
  std::vector<const TLiteralSearch*> FindCandidateLiterals() const;

  std::unique_ptr<TStringTest> first_;
  std::unique_ptr<TStringTest> second_;
  TMatchType matchType_;
  bool wholeFile_;
  std::vector<const TLiteralSearch*> candidates_;
};

}  // namespace search
