/*
 * Tests the text helpers: lossy UTF-8 decoding, trimming by the Unicode White_Space property, and
 * conversion between UTF-8 and UTF-16.
 */
#include "commands/unicode_text.h"

#include <gtest/gtest.h>

namespace nimo::commands {
namespace {

// An encoded surrogate or an overlong form yields one U+FFFD per byte, because no prefix of it can
// start a valid sequence. A truncated but well-formed prefix such as F0 9F 98 yields just one.
TEST(DecodeUtf8Lossy, ReplacesEachMaximalInvalidSequenceOnce) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {"\xC3\xA9t\xC3\xA9", "\u00E9t\u00E9"},
      {"\xE9t\xE9", "\uFFFDt\uFFFD"},  // Latin-1 bytes
      {"\xF0\x9F\x98", "\uFFFD"},      // truncated four-byte sequence
      {"\xF0\x9F\x98\x80", "\U0001F600"},
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xC0\xAF", "\uFFFD\uFFFD"},            // overlong
      {"\xEF\xBF\xBD", "\uFFFD"},
      {"a\xFF"
       "b",
       "a\uFFFDb"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(decode_utf8_lossy(bytes), text);
}

TEST(TrimUnicodeWhiteSpace, RemovesWhiteSpaceCharactersOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {" \t\r\n x \r\n", "x"},
      {"\u00A0\u2003\u3000x y\u2028\u0085", "x y"},
      {"\u200Bx\u200B", "\u200Bx\u200B"},  // zero-width space is not white space
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(trim_unicode_white_space(text), trimmed);
}

TEST(Utf16, CountsCharactersAboveTheBasicPlaneAsTwoUnits) {
  EXPECT_EQ(utf8_to_utf16("a\U0001F600"), (std::u16string{u'a', 0xD83D, 0xDE00}));
  EXPECT_EQ(utf16_to_utf8_lossy(std::u16string{u'a', 0xD83D, 0xDE00}), "a\U0001F600");
  // An unpaired high surrogate and a lone low surrogate each become one U+FFFD.
  EXPECT_EQ(utf16_to_utf8_lossy(std::u16string{u'a', 0xD83D, u'b', 0xDE00}), "a\uFFFDb\uFFFD");
}

}  // namespace
}  // namespace nimo::commands
