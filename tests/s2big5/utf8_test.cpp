// UTF-8 as Windows' CP_UTF8 reads and writes it: one U+FFFD for each maximal
// ill-formed part.
#include <gtest/gtest.h>

#include "utf8.h"

namespace s2big5 {
namespace {

TEST(Utf8, Decodes) {
  const struct {
    std::string bytes;
    std::u16string units;
    std::size_t invalid_bytes;
  } kCases[] = {
      {"a\xE7\xAE\x80", u"a\u7B80", 0},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00", 0},
      {"\xE7\xAE", u"\uFFFD", 2},  // cut short
      {"\xE7\xAE"
       "a",
       u"\uFFFD"
       "a",
       2},                               // cut short before ASCII
      {"\x80\x80", u"\uFFFD\uFFFD", 2},  // continuations alone
      {"\xC0\xAF", u"\uFFFD\uFFFD", 2},  // overlong
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", 3},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", 3},            // a surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", 4},  // past U+10FFFF
      {"\xFF", u"\uFFFD", 1},
  };
  for (const auto& test : kCases) {
    std::u16string units;
    const InvalidBytes invalid = DecodeUtf8(test.bytes, units);
    EXPECT_EQ(units, test.units) << test.bytes;
    EXPECT_EQ(invalid.count, test.invalid_bytes) << test.bytes;
  }
}

TEST(Utf8, EncodesAndFindsUnits) {
  std::string out;
  EncodeUtf8(u"a\u7B80\xD83D\xDE00\xD800", out);
  EXPECT_EQ(out, "a\xE7\xAE\x80\xF0\x9F\x98\x80\xEF\xBF\xBD");
  EXPECT_EQ(Utf8OffsetOfUnit(out, 0), 0u);
  EXPECT_EQ(Utf8OffsetOfUnit(out, 1), 1u);
  EXPECT_EQ(Utf8OffsetOfUnit(out, 2), 4u);
  EXPECT_EQ(Utf8OffsetOfUnit(out, 3), 4u);  // the second unit of the pair
  EXPECT_EQ(Utf8OffsetOfUnit(out, 4), 8u);
}

TEST(Utf8, CutPoints) {
  EXPECT_EQ(Utf8CutPoints("ab\xE7\xAE").after_character, 2u);  // waits for the rest
  EXPECT_EQ(Utf8CutPoints("ab\xE7\xAE\x80").after_character, 5u);
  EXPECT_EQ(Utf8CutPoints("ab\xE7\xAE\x80").after_ascii, 2u);
  EXPECT_EQ(Utf8CutPoints("\xE7\xAE\x80").after_ascii, 0u);
}

}  // namespace
}  // namespace s2big5
