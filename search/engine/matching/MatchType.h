#pragma once
// How String 1 and String 2 combine: Or, And, And Not. Stored in the settings as 0, 1 and 2.

namespace search {

enum class TMatchType { Or = 0, And = 1, AndNot = 2 };

// The match type of a stored number; a number that names none is Or.
inline TMatchType MatchTypeFromNumber(int number) {
  switch (number) {
    case 1: return TMatchType::And;
    case 2: return TMatchType::AndNot;
    default: return TMatchType::Or;
  }
}

}  // namespace search
