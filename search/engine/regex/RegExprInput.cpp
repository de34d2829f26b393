/*
 * Turns a line into the text the regular expression engine reads. ASCII bytes and complete UTF-8
 * sequences are copied as they are, and each byte that starts no valid sequence becomes a
 * two-character escape built by AppendRegExprRawByte.
 */
#include "search/engine/regex/RegExprInput.h"

#include "search/engine/bytes/Utf8.h"

namespace search {

// Bytes from 0xC0 up are shifted down by 0x40 under a different lead, so for any byte from 0x80
// the second character lies in 0x80–0xBF; e.g. 0xC3 becomes the high lead followed by 0x83.
void AppendRegExprRawByte(unsigned char byte, std::string& out) {
  if (byte < 0xC0) {
    out.push_back(static_cast<char>(kRegExprRawLowLead));
    out.push_back(static_cast<char>(byte));
  } else {
    out.push_back(static_cast<char>(kRegExprRawHighLead));
    out.push_back(static_cast<char>(byte - 0x40));
  }
}

std::string RegExprInputOf(std::string_view line) {
  std::string out;
  out.reserve(line.size() + 16);
  std::size_t i = 0;
  while (i < line.size()) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x80) {
      out.push_back(line[i++]);
      continue;
    }
    char32_t ignored = 0;
    const std::size_t length = DecodeUtf8(line.substr(i), ignored);
    if (length == 0) {
      AppendRegExprRawByte(byte, out);
      ++i;
    } else {
      out.append(line.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace search
