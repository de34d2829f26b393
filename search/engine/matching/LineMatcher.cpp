// Tested by tests/engine/FileScannerTest.cpp (MatchTypesPerLineAndAcrossTheWholeFile,
// AndNotWithEmptyStringOne...).

#include "search/engine/matching/LineMatcher.h"

namespace search {

// Example: And Not with String 1 empty and String 2 absent gives (false || true) && true, so the
// line passes.
bool CombineVerdict(bool found1, bool found2, bool stringAEmpty, TMatchType matchType) {
  switch (matchType) {
    case TMatchType::And: return found1 && found2;
    case TMatchType::AndNot: return (found1 || stringAEmpty) && !found2;
    case TMatchType::Or: break;
  }
  return found1 || found2;
}

TLineMatcher::TLineMatcher(std::unique_ptr<TStringTest> first, std::unique_ptr<TStringTest> second,
                           TMatchType matchType, bool wholeFile)
    : first_(std::move(first)),
      second_(std::move(second)),
      matchType_(matchType),
      wholeFile_(wholeFile),
      candidates_(FindCandidateLiterals()) {}

std::vector<const TLiteralSearch*> TLineMatcher::FindCandidateLiterals() const {
  const TStringTest* first = first_.get();
  const TStringTest* second = second_.get();
  std::vector<const TLiteralSearch*> literals;
  switch (matchType_) {
    case TMatchType::And:
      // Under And, one literal is enough because both strings must be present; String 1's literal
      // is preferred.
      if (first && first->Candidate()) literals.push_back(first->Candidate());
      else if (second && second->Candidate()) literals.push_back(second->Candidate());
      break;
    case TMatchType::AndNot:
      // Under And Not, only String 1 can be required; with String 1 empty the list stays empty and
      // every line is tested.
      if (first && first->Candidate()) literals.push_back(first->Candidate());
      break;
    case TMatchType::Or:
      for (const TStringTest* test : {first, second}) {
        if (test == nullptr) continue;
        // Under Or, a line can pass by either string, so a present string that has no literal
        // means no line can be skipped; a null string is skipped because it never matches.
        if (test->Candidate() == nullptr) return {};
        literals.push_back(test->Candidate());
      }
      break;
  }
  return literals;
}

TLineMatcher::TFound TLineMatcher::TestLine(std::string_view prepared, TCancelProbe& probe,
                                             TCandidatesAt candidatesAt) const {
  const auto test = [&](const TStringTest& string, std::optional<size_t> candidateAt) {
    // With a known candidate position, the test may start from it or be settled by it.
    return candidateAt ? string.TestKnowingCandidate(prepared, *candidateAt, probe) : string.Test(prepared, probe);
  };
  TFound found;
  // A null test counts as not found and is never called.
  found.first = first_ && test(*first_, candidatesAt.first);
  found.second = second_ && test(*second_, candidatesAt.second);
  return found;
}

}  // namespace search
