/*
 * Counts each kind of line end in one pass and returns the most frequent.
 */
#include "search/editor/text/LineEnds.h"

#include <cstddef>

namespace editor {

TLineEnd MostCommonLineEnd(std::string_view text) {
  size_t lf = 0;
  size_t crLf = 0;
  size_t cr = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++lf;
    } else if (text[i] == '\r') {
      // A CR directly followed by LF counts once as CR LF, and the LF is skipped. So "a\r\nb\n"
      // gives one of each, and the tie goes to Lf.
      if (i + 1 < text.size() && text[i + 1] == '\n') {
        ++crLf;
        ++i;
      } else {
        ++cr;
      }
    }
  }
  if (lf >= crLf && lf >= cr) return TLineEnd::Lf;
  return crLf >= cr ? TLineEnd::CrLf : TLineEnd::Cr;
}

}  // namespace editor
