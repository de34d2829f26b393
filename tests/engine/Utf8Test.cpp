/*
 * Tests IsValidUtf8 on valid text, overlong forms, a surrogate, a code point past the range and a
 * cut-short sequence. It also checks that Utf8CharLength counts a broken sequence as one byte.
 */
#include "search/engine/bytes/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using search::IsValidUtf8;
using search::Utf8CharLength;

TEST(Utf8, Validity) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("plain ascii text that is long enough for the fast path"));
  EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
  // An embedded NUL byte is valid UTF-8.
  EXPECT_TRUE(IsValidUtf8(std::string("a\0b", 3)));
  EXPECT_FALSE(IsValidUtf8("caf\xE9"));            // Latin-1
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));           // overlong
  EXPECT_FALSE(IsValidUtf8("\xE0\x80\xAF"));       // overlong in three bytes
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));       // surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));   // beyond U+10FFFF
  EXPECT_FALSE(IsValidUtf8("abcdefgh\xE2\x82"));   // cut short
}

TEST(Utf8, ABrokenSequenceIsOneByteLong) {
  // Offsets: é at 0, a three-byte lead missing its last byte at 2, 'x' at 4, and a four-byte
  // character at 5.
  const std::string text = "\xC3\xA9\xE2\x82x\xF0\x9F\x98\x80";
  EXPECT_EQ(Utf8CharLength(text, 0), 2u);
  EXPECT_EQ(Utf8CharLength(text, 2), 1u) << "a lead byte without its last continuation";
  EXPECT_EQ(Utf8CharLength(text, 4), 1u);
  EXPECT_EQ(Utf8CharLength(text, 5), 4u);
}
