#pragma once
// ASCII letter case and word characters, byte by byte: only A..Z and a..z fold, and every byte
// above 127 stands for itself.

#include <string>
#include <string_view>

namespace search {

inline char AsciiLowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char AsciiUpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// The letter in its other case; any other byte as it is.
inline char AsciiOtherCase(char c) { return c >= 'a' && c <= 'z' ? AsciiUpperChar(c) : AsciiLowerChar(c); }

std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// Digits, ASCII letters and the underscore; everything else, bytes above 127 too, separates words.
inline bool IsWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace search
