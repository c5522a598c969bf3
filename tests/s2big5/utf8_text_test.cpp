// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 text as the code page layer reads it: the filter finds its ill-formed
// parts, columns and cut points as MultiByteToWideChar(CP_UTF8) reads them.
#include <gtest/gtest.h>

#include <string>

#include "nls/nls.h"
#include "utf8_text.h"

namespace s2big5 {
namespace {

std::u16string Decode(const std::string& bytes) {
  std::u16string units(bytes.size(), u'\0');
  const int read =
      nls::MultiByteToWideChar(nls::CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                               units.data(), static_cast<int>(units.size()));
  units.resize(static_cast<std::size_t>(read));
  return units;
}

// Each ill-formed part reads as one U+FFFD, and each of its bytes is counted
// and takes a column. An overlong form, a surrogate or a value past U+10FFFF
// is known by its second byte, which belongs to the lead's part; the bytes
// after it are parts of their own.
TEST(Utf8Text, IllFormedPartsAsTheCodePageReadsThem) {
  const struct {
    std::string bytes;
    std::u16string units;
    std::size_t invalid_bytes, parts, first, columns;
  } kCases[] = {
      {"a\xE7\xAE\x80", u"a\u7B80", 0, 0, std::string::npos, 2},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00", 0, 0, std::string::npos, 1},
      {"\xE7\xAE", u"\uFFFD", 2, 1, 0, 2},  // cut short
      {"\xE7\xAE"
       "a",
       u"\uFFFD"
       "a",
       2, 1, 0, 3},                                             // cut short before ASCII
      {"a\x80\x80", u"a\uFFFD\uFFFD", 2, 2, 1, 3},              // continuations alone
      {"\xC0\xAF", u"\uFFFD\uFFFD", 2, 2, 0, 2},                // a lead no sequence has
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD", 3, 2, 0, 3},            // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD", 3, 2, 0, 3},            // a surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD", 4, 3, 0, 4},  // past U+10FFFF
      {"\xF0\x9F\x98"
       "b",
       u"\uFFFD"
       "b",
       3, 1, 0, 4},
      {"\xFF", u"\uFFFD", 1, 1, 0, 1},
  };
  for (const auto& test : kCases) {
    EXPECT_EQ(Decode(test.bytes), test.units) << test.bytes;
    const InvalidBytes invalid = FindInvalidUtf8(test.bytes);
    EXPECT_EQ(invalid.count, test.invalid_bytes) << test.bytes;
    EXPECT_EQ(invalid.parts, test.parts) << test.bytes;
    EXPECT_EQ(invalid.first, test.first) << test.bytes;
    EXPECT_EQ(CountUtf8Columns(test.bytes), test.columns) << test.bytes;
  }
}

TEST(Utf8Text, FindsUnits) {
  const std::string text = "a\xE7\xAE\x80\xF0\x9F\x98\x80\xEF\xBF\xBD";
  EXPECT_EQ(Utf8OffsetOfUnit(text, 0), 0u);
  EXPECT_EQ(Utf8OffsetOfUnit(text, 1), 1u);
  EXPECT_EQ(Utf8OffsetOfUnit(text, 2), 4u);
  EXPECT_EQ(Utf8OffsetOfUnit(text, 3), 4u);  // the second unit of the pair
  EXPECT_EQ(Utf8OffsetOfUnit(text, 4), 8u);
}

TEST(Utf8Text, CutPoints) {
  const struct {
    std::string text;
    std::size_t after_character, after_ascii;
  } kCases[] = {
      {"ab\xE7\xAE", 2, 2},  // waits for the rest
      {"ab\xE7\xAE\x80", 5, 2}, {"\xE7\xAE\x80", 3, 0},
      {"ab\xED\x9F", 2, 2},      // may still be a character
      {"ab\xE0\x80", 4, 2},      // overlong whatever follows: nothing to wait for
      {"ab\xED\xA0", 4, 2},      // a surrogate whatever follows
      {"ab\xF4\x90\x80", 5, 2},  // past U+10FFFF whatever follows
      {"ab\xF0", 2, 2},
  };
  for (const auto& test : kCases) {
    const CutPoints cut = Utf8CutPoints(test.text);
    EXPECT_EQ(cut.after_character, test.after_character) << test.text;
    EXPECT_EQ(cut.after_ascii, test.after_ascii) << test.text;
  }
}

}  // namespace
}  // namespace s2big5
