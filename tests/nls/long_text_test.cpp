// SPDX-License-Identifier: GPL-3.0-or-later
// Long texts take the block-copy path for ASCII runs; each character's
// conversion is proven against Windows on its own (wine_differential_test), so
// a whole text must give exactly the concatenation of its characters, and a
// buffer too small must hold exactly the characters that fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "code_page_name.h"
#include "nls/nls.h"
#include "sentinel_buffer.h"

namespace {

using nls_test::kByteSentinel;
using nls_test::kUnitSentinel;

struct Piece {
  std::string bytes;  // one character in the code page
  char16_t unit;
};

// ASCII runs of every length from 0 to 19 between double-byte characters, so
// that the eight-at-a-time blocks start and end at every offset.
std::vector<Piece> MixedText(nls::UINT code_page) {
  const std::vector<Piece> wide_chars =
      code_page == 950 ? std::vector<Piece>{{"\xC2\xB2", u'\u7C21'}, {"\xC5\xE9", u'\u9AD4'}}
                       : std::vector<Piece>{{"\xBC\xF2", u'\u7B80'}, {"\xCC\xE5", u'\u4F53'}};
  std::vector<Piece> text;
  for (int run = 0; run < 20; ++run) {
    for (int i = 0; i < run; ++i) {
      const char c = static_cast<char>('a' + (run + i) % 26);
      text.push_back({std::string(1, c), static_cast<char16_t>(c)});
    }
    text.push_back(wide_chars[static_cast<std::size_t>(run) % 2]);
  }
  return text;
}

// The whole text in both forms.
std::pair<std::string, std::u16string> Joined(const std::vector<Piece>& text) {
  std::pair<std::string, std::u16string> joined;
  for (const Piece& piece : text) {
    joined.first += piece.bytes;
    joined.second += piece.unit;
  }
  return joined;
}

class LongTextTest : public ::testing::TestWithParam<nls::UINT> {};

TEST_P(LongTextTest, ReadingEqualsCharacterByCharacter) {
  const auto [bytes, units] = Joined(MixedText(GetParam()));
  const int length = static_cast<int>(bytes.size());
  ASSERT_EQ(nls::MultiByteToWideChar(GetParam(), 0, bytes.data(), length, nullptr, 0),
            static_cast<int>(units.size()));
  for (std::size_t capacity = 1; capacity <= units.size(); ++capacity) {
    std::vector<char16_t> out = nls_test::SentinelBuffer<char16_t>(capacity + 8);
    nls::SetLastError(0);
    const int ret = nls::MultiByteToWideChar(GetParam(), 0, bytes.data(), length, out.data(),
                                             static_cast<int>(capacity));
    const bool fits = capacity == units.size();
    EXPECT_EQ(ret, fits ? static_cast<int>(units.size()) : 0) << capacity;
    if (!fits) {
      EXPECT_EQ(nls::GetLastError(), nls::ERROR_INSUFFICIENT_BUFFER) << capacity;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], i < capacity ? units[i] : kUnitSentinel)
          << "capacity " << capacity << ", slot " << i;
    }
  }
}

TEST_P(LongTextTest, WritingEqualsCharacterByCharacter) {
  const std::vector<Piece> text = MixedText(GetParam());
  const auto [bytes, units] = Joined(text);
  const int length = static_cast<int>(units.size());
  ASSERT_EQ(
      nls::WideCharToMultiByte(GetParam(), 0, units.data(), length, nullptr, 0, nullptr, nullptr),
      static_cast<int>(bytes.size()));
  // With and without a used flag: the two take different loops.
  for (bool with_used : {false, true}) {
    std::string fitted;  // the whole characters that fit so far
    std::size_t next = 0;
    for (std::size_t capacity = 1; capacity <= bytes.size(); ++capacity) {
      while (next < text.size() && fitted.size() + text[next].bytes.size() <= capacity) {
        fitted += text[next++].bytes;
      }
      std::vector<char> out = nls_test::SentinelBuffer<char>(capacity + 8);
      nls::BOOL used = 7;
      nls::SetLastError(0);
      const int ret = nls::WideCharToMultiByte(GetParam(), 0, units.data(), length, out.data(),
                                               static_cast<int>(capacity), nullptr,
                                               with_used ? &used : nullptr);
      const bool fits = capacity == bytes.size();
      EXPECT_EQ(ret, fits ? static_cast<int>(bytes.size()) : 0) << capacity;
      if (!fits) {
        EXPECT_EQ(nls::GetLastError(), nls::ERROR_INSUFFICIENT_BUFFER) << capacity;
      }
      if (with_used) {
        EXPECT_EQ(used, 0) << capacity;
      }
      for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i], i < fitted.size() ? fitted[i] : kByteSentinel)
            << "capacity " << capacity << ", slot " << i << (with_used ? ", used flag" : "");
      }
    }
  }
}

// Long texts of broken double-byte sequences: lone lead bytes before NUL,
// ASCII or the end, leads in long chains, 80 and FF. The sizing call counts
// them eight bytes at a time; reading them writes unit by unit. The two must
// agree at every start offset and length, so that a pair that straddles two
// blocks is counted once.
std::string BrokenText(std::size_t size) {
  static constexpr unsigned char kBytes[] = {0x81, 0xFE, 0xA1, 0x40, 0x7E, 0x7F, 0x80,
                                             0xFF, 0x00, 0x0A, 0x41, 0xB0, 0xA1, 0xC8};
  std::string text;
  std::uint32_t state = 12345;
  while (text.size() < size) {
    state = state * 1103515245u + 12345u;
    const std::size_t pick = (state >> 16) % (sizeof kBytes + 4);
    // Now and then a chain of lead bytes, odd or even in length.
    if (pick >= sizeof kBytes) {
      text.append(pick - sizeof kBytes + 5, '\xB0');
    } else {
      text += static_cast<char>(kBytes[pick]);
    }
  }
  text.resize(size);
  return text;
}

TEST_P(LongTextTest, SizingLongBrokenTextAgreesWithReading) {
  const std::string text = BrokenText(400);
  for (std::size_t first = 0; first < 16; ++first) {
    for (std::size_t length = 1; first + length <= text.size(); length += 7) {
      const char* bytes = text.data() + first;
      const int count =
          nls::MultiByteToWideChar(GetParam(), 0, bytes, static_cast<int>(length), nullptr, 0);
      std::vector<char16_t> out = nls_test::SentinelBuffer<char16_t>(length + 1);
      const int read = nls::MultiByteToWideChar(GetParam(), 0, bytes, static_cast<int>(length),
                                                out.data(), static_cast<int>(length));
      ASSERT_EQ(count, read) << "from " << first << ", " << length << " bytes";
      ASSERT_EQ(out[length], kUnitSentinel);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, LongTextTest, ::testing::Values(936u, 950u),
                         nls_test::CodePageName);

}  // namespace
