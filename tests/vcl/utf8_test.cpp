// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, EveryLengthOfSequenceGoesBothWays) {
  const struct {
    std::u16string text;
    std::string utf8;
  } cases[] = {
      {u"", ""},
      {u"A~", "A~"},
      {std::u16string(u"\0", 1), std::string("\0", 1)},
      {u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF"},
      {u"\u0800\u7B80\uFFFF", "\xE0\xA0\x80\xE7\xAE\x80\xEF\xBF\xBF"},
      {u"\U00010000\U0001F600\U0010FFFF", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(vcl::ToUtf8(c.text), c.utf8);
    EXPECT_EQ(vcl::FromUtf8(c.utf8), c.text);
  }
}

// A message may hold half a pair; it is written as U+FFFD, as CP_UTF8 writes it.
TEST(Utf8, ASurrogateWithoutItsPartnerIsWrittenAsTheReplacementCharacter) {
  EXPECT_EQ(vcl::ToUtf8(u"a\xD83D"), "a\xEF\xBF\xBD");
  EXPECT_EQ(vcl::ToUtf8(u"\xDE00z"), "\xEF\xBF\xBDz");
  EXPECT_EQ(vcl::ToUtf8(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, WhatIsNotWellFormedIsRefused) {
  for (const char* bad :
       {"\x80", "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\xED\xA0\x80", "\xED\xBF\xBF", "\xE7\xAE", "a\xE7", "\xC3(", "\xFF"}) {
    EXPECT_EQ(vcl::FromUtf8(bad), std::nullopt) << testing::PrintToString(std::string(bad));
  }
}

// A message is shown whatever its bytes: each ill-formed part as U+FFFD.
TEST(Utf8, ReplacingReadsEveryText) {
  EXPECT_EQ(vcl::FromUtf8Replacing(""), u"");
  EXPECT_EQ(vcl::FromUtf8Replacing("a\xE7\xAE\x80"), u"a\u7B80");
  EXPECT_EQ(vcl::FromUtf8Replacing("a\x80\xE7\xAE(\xFF"), u"a\uFFFD\uFFFD(\uFFFD");
}

}  // namespace
