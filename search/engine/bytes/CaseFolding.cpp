// Tested by tests/engine/FileScannerTest.cpp (CaseFoldingCoversUtf8Letters) and
// tests/engine/regex/RegExprUtf8Test.cpp (LettersFoldAsPlainStringsFold).

#include "search/engine/bytes/CaseFolding.h"

#include <clocale>
#include <cstring>
#include <cwctype>

#include "platform/locale/Codeset.h"
#include "search/engine/bytes/AsciiFolding.h"
#include "search/engine/bytes/Utf8.h"

namespace search {

bool LocaleIsUtf8() { return platform::locale::CodesetIsUtf8(); }

bool HasNonAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// Walks the text once: bytes below 0x80, and every byte when `utf8` is false, go through
// AsciiUpperChar; any other byte starts a sequence to decode.
std::string FoldCase(std::string_view text, bool utf8) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) < 0x80 || !utf8) {
      out.push_back(AsciiUpperChar(c));
      ++i;
      continue;
    }
    char32_t codePoint = 0;
    const size_t length = DecodeUtf8(text.substr(i), codePoint);
    // A decoded length of 0 copies just this byte unchanged, and the next byte is tried as a new
    // start.
    if (length == 0) {
      out.push_back(c);
      ++i;
      continue;
    }
    const auto upper = static_cast<char32_t>(std::towupper(static_cast<wint_t>(codePoint)));
    // An upper case below 0x80 is refused and the code point kept, so a non-ASCII letter never
    // folds into ASCII.
    EncodeUtf8(upper >= 0x80 ? upper : codePoint, out);
    i += length;
  }
  return out;
}

}  // namespace search
