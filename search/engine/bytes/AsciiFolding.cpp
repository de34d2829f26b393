/*
 * Whole-string forms of the header's byte-wise ASCII case helpers: lowered and upper-cased copies,
 * and an equality test that ignores case.
 */
#include "search/engine/bytes/AsciiFolding.h"

namespace search {

std::string AsciiLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiLowerChar(c);
  return result;
}

std::string AsciiUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiUpperChar(c);
  return result;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  // The lengths must match. Only A-Z and a-z fold, so bytes above 127 must be identical.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpperChar(a[i]) != AsciiUpperChar(b[i])) return false;
  }
  return true;
}

}  // namespace search
