// SPDX-License-Identifier: GPL-3.0-or-later
// Long texts made of tokens whose conversion on their own is proven against
// Windows (wine_differential_test): well-formed pairs, ASCII, lone bytes and
// lead bytes cut off by a NUL or by the end of the text. Converted whole, at
// every start offset, a text must give the concatenation of its tokens, with
// an explicit length and with a NUL-terminated one alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "code_page_name.h"
#include "nls/nls.h"
#include "read_alone.h"
#include "sentinel_buffer.h"

namespace {

using nls_test::kByteSentinel;
using nls_test::kUnitSentinel;

// None ends in a lead byte that the next token could complete.
const std::vector<std::string> kTokens = {
    "\xB0\xA1",  "\xC8\xE7", "\xA4\x40", "A", "\n", "\x80", "\xFF", std::string("\xB0\x00", 2),
    "abcdefghij"};

struct TokenText {
  std::string bytes;
  std::u16string units;
};

TokenText MakeText(nls::UINT code_page, std::size_t tokens, bool lone_lead_at_end) {
  TokenText text;
  std::uint32_t state = 2024;
  for (std::size_t i = 0; i < tokens; ++i) {
    state = state * 1103515245u + 12345u;
    const std::string& token = kTokens[(state >> 16) % kTokens.size()];
    text.bytes += token;
    text.units += ReadAlone(code_page, token);
  }
  if (lone_lead_at_end) {
    text.bytes += '\xB0';
    text.units += ReadAlone(code_page, "\xB0");
  }
  return text;
}

class TokenTextTest : public ::testing::TestWithParam<nls::UINT> {};

TEST_P(TokenTextTest, ReadingWholeEqualsTokenByToken) {
  for (bool lone_lead_at_end : {false, true}) {
    const TokenText text = MakeText(GetParam(), 300, lone_lead_at_end);
    const int length = static_cast<int>(text.bytes.size());
    const int count =
        nls::MultiByteToWideChar(GetParam(), 0, text.bytes.data(), length, nullptr, 0);
    ASSERT_EQ(count, static_cast<int>(text.units.size()));
    std::vector<char16_t> out = nls_test::SentinelBuffer<char16_t>(text.units.size() + 8);
    ASSERT_EQ(nls::MultiByteToWideChar(GetParam(), 0, text.bytes.data(), length, out.data(), count),
              count);
    for (std::size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], i < text.units.size() ? text.units[i] : kUnitSentinel)
          << "slot " << i << (lone_lead_at_end ? ", lone lead at the end" : "");
    }
  }
}

// The NUL is found a few units at a time once aligned: it must be found
// wherever the text starts and ends relative to that alignment.
TEST_P(TokenTextTest, WritingTerminatedTextAtEveryOffsetAndLength) {
  const TokenText text = MakeText(GetParam(), 40, false);
  std::u16string units;
  // Without the NUL the text itself holds: pair tokens with a NUL are left out.
  for (char16_t unit : text.units) {
    if (unit != u'\0') units += unit;
  }
  for (std::size_t pad = 0; pad < 8; ++pad) {
    for (std::size_t length = 0; length <= units.size() && length < 40; ++length) {
      // `pad` units before the text shift its start against the alignment;
      // the NUL is the last unit of its allocation.
      std::vector<char16_t> buffer(pad, u'x');
      buffer.insert(buffer.end(), units.begin(),
                    units.begin() + static_cast<std::ptrdiff_t>(length));
      buffer.push_back(u'\0');
      const std::span<const char16_t> source(buffer.data() + pad, length + 1);
      const std::size_t first = pad;
      const int explicit_size =
          nls::WideCharToMultiByte(GetParam(), 0, source.data(), static_cast<int>(source.size()),
                                   nullptr, 0, nullptr, nullptr);
      ASSERT_GT(explicit_size, 0);
      ASSERT_EQ(
          nls::WideCharToMultiByte(GetParam(), 0, source.data(), -1, nullptr, 0, nullptr, nullptr),
          explicit_size)
          << "from " << first << ", " << length << " units";
      std::vector<char> expected(static_cast<std::size_t>(explicit_size));
      ASSERT_EQ(
          nls::WideCharToMultiByte(GetParam(), 0, source.data(), static_cast<int>(source.size()),
                                   expected.data(), explicit_size, nullptr, nullptr),
          explicit_size);
      std::vector<char> out = nls_test::SentinelBuffer<char>(expected.size() + 8);
      ASSERT_EQ(nls::WideCharToMultiByte(GetParam(), 0, source.data(), -1, out.data(),
                                         explicit_size, nullptr, nullptr),
                explicit_size);
      for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i], i < expected.size() ? expected[i] : kByteSentinel)
            << "from " << first << ", " << length << " units, slot " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, TokenTextTest, ::testing::Values(936u, 950u),
                         nls_test::CodePageName);

}  // namespace
