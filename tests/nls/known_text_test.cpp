// SPDX-License-Identifier: GPL-3.0-or-later
// Whole texts through both directions, as the conversion routine passes them.
#include <gtest/gtest.h>

#include <string>

#include "nls/nls.h"

namespace {

// Sizes with a null buffer first, then fills. Length -1 makes the count include the terminating
// NUL, so the 12 bytes of kTraditionalIn936 give n = 8, trimmed to 7 units.
std::u16string Decode(nls::UINT code_page, const std::string& bytes) {
  const int n = nls::MultiByteToWideChar(code_page, 0, bytes.c_str(), -1, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(n), u'\0');
  EXPECT_EQ(nls::MultiByteToWideChar(code_page, 0, bytes.c_str(), -1, wide.data(), n), n);
  // A failed sizing call leaves n at 0; without the test, -1 would be cast to a huge size.
  wide.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
  return wide;
}

// The same two steps in reverse, with m counting bytes. No used flag is passed, so a replaced
// character shows only when the caller compares the bytes.
std::string Encode(nls::UINT code_page, const std::u16string& wide) {
  const int m =
      nls::WideCharToMultiByte(code_page, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(m), '\0');
  EXPECT_EQ(
      nls::WideCharToMultiByte(code_page, 0, wide.c_str(), -1, bytes.data(), m, nullptr, nullptr),
      m);
  bytes.resize(static_cast<std::size_t>(m > 0 ? m - 1 : 0));
  return bytes;
}

// The input box's first text after mapping to Traditional in code page 936,
// and the same text in code page 950.
const std::string kTraditionalIn936 = "\xBA\x86\xF3\x77\xDE\x44\xB7\xB1\xF3\x77\r\n";
const std::string kTraditionalIn950 = "\xC2\xB2\xC5\xE9\xC2\xE0\xC1\x63\xC5\xE9\r\n";
const std::u16string kTraditional = u"\u7C21\u9AD4\u8F49\u7E41\u9AD4\r\n";

// Some trail bytes are ASCII letters (77, 44 and 63), so a pair read as two single bytes would
// fail here.
TEST(KnownTextTest, TraditionalTextFrom936To950) {
  EXPECT_EQ(Decode(936, kTraditionalIn936), kTraditional);
  EXPECT_EQ(Encode(950, kTraditional), kTraditionalIn950);
}

TEST(KnownTextTest, SimplifiedTextIn936) {
  const std::string simplified = "\xBC\xF2\xCC\xE5\xD7\xAA\xB7\xB1\xCC\xE5\r\n";
  EXPECT_EQ(Decode(936, simplified), u"\u7B80\u4F53\u8F6C\u7E41\u4F53\r\n");
  EXPECT_EQ(Encode(936, u"\u7B80\u4F53\u8F6C\u7E41\u4F53\r\n"), simplified);
}

TEST(KnownTextTest, AsciiPassesEveryCodePage) {
  std::string ascii;
  // Starts at 1 because a NUL would end the text early under length -1.
  for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
  // Widens char by char, which keeps each value because all are below 0x80.
  const std::u16string wide(ascii.begin(), ascii.end());
  for (nls::UINT code_page : {936u, 950u, 1252u}) {
    EXPECT_EQ(Decode(code_page, ascii), wide) << code_page;
    EXPECT_EQ(Encode(code_page, wide), ascii) << code_page;
  }
}

}  // namespace
