// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 (CP_UTF8): every character both ways, the one-sequence reading
// against the conversion, and the two places where ours keeps text that
// Wine loses (utf8_wine_faults.h). The rest is in conversion_cases.h.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "nls/nls.h"
#include "nls/utf8.h"
#include "sentinel_buffer.h"

namespace {

std::u16string Read(nls::DWORD flags, const std::string& bytes, int& result) {
  const int size = nls::MultiByteToWideChar(nls::CP_UTF8, flags, bytes.data(),
                                            static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string units(static_cast<std::size_t>(size > 0 ? size : 1), u'\0');
  result = nls::MultiByteToWideChar(nls::CP_UTF8, flags, bytes.data(),
                                    static_cast<int>(bytes.size()), units.data(), size);
  EXPECT_EQ(result, size);
  units.resize(static_cast<std::size_t>(result > 0 ? result : 0));
  return units;
}

TEST(Utf8ConversionTest, EveryCharacterGoesBothWays) {
  std::u16string all;
  std::vector<char32_t> values;
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    values.push_back(c);
    if (c < 0x10000) {
      all += static_cast<char16_t>(c);
    } else {
      all += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      all += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  const int size =
      nls::WideCharToMultiByte(nls::CP_UTF8, nls::WC_ERR_INVALID_CHARS, all.data(),
                               static_cast<int>(all.size()), nullptr, 0, nullptr, nullptr);
  // 0x7F + 2 * 0x780 + 3 * (0xF800 - 0x800) + 4 * 0x100000 bytes.
  ASSERT_EQ(size, 0x7F + 2 * 0x780 + 3 * 0xF000 + 4 * 0x100000);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ASSERT_EQ(
      nls::WideCharToMultiByte(nls::CP_UTF8, nls::WC_ERR_INVALID_CHARS, all.data(),
                               static_cast<int>(all.size()), bytes.data(), size, nullptr, nullptr),
      size);
  int result = 0;
  EXPECT_EQ(Read(nls::MB_ERR_INVALID_CHARS, bytes, result), all);
  // The one-sequence reading walks the same characters.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  for (char32_t value : values) {
    ASSERT_LT(p, end);
    const nls::Utf8Sequence sequence = nls::ReadUtf8Sequence(p, end);
    ASSERT_TRUE(sequence.well_formed) << std::hex << static_cast<unsigned>(value);
    ASSERT_EQ(static_cast<unsigned>(sequence.value), static_cast<unsigned>(value));
    p += sequence.length;
  }
  EXPECT_EQ(p, end);
}

// Every sequence of four bytes from those at the edges of the rules reads
// the same one sequence at a time as the conversion reads it whole.
TEST(Utf8ConversionTest, SequenceReadingAgreesWithTheConversion) {
  const std::array<unsigned char, 20> edges = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F,
                                               0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0,
                                               0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  std::string bytes(4, '\0');
  for (unsigned n = 0; n < 20u * 20u * 20u * 20u; ++n) {
    for (unsigned i = 0, rest = n; i < 4; ++i, rest /= 20) {
      bytes[i] = static_cast<char>(edges[rest % 20]);
    }
    int result = 0;
    const std::u16string converted = Read(0, bytes, result);
    std::u16string walked;
    bool well_formed = true;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
      const nls::Utf8Sequence sequence = nls::ReadUtf8Sequence(p, end);
      ASSERT_GE(sequence.length, 1u);
      well_formed &= sequence.well_formed;
      if (sequence.Units() == 1) {
        walked += static_cast<char16_t>(sequence.value);
      } else {
        walked += static_cast<char16_t>(0xD800 + ((sequence.value - 0x10000) >> 10));
        walked += static_cast<char16_t>(0xDC00 + ((sequence.value - 0x10000) & 0x3FF));
      }
      p += sequence.length;
    }
    ASSERT_EQ(walked, converted) << testing::PrintToString(bytes);
    nls::SetLastError(0);
    int strict = 0;
    Read(nls::MB_ERR_INVALID_CHARS, bytes, strict);
    ASSERT_EQ(strict != 0, well_formed) << testing::PrintToString(bytes);
  }
}

// Regression: Wine reads all that follows a lead byte cut short by the end
// of the input as one U+FFFD, the terminator too; ours loses none of it.
TEST(Utf8ConversionTest, ALeadCutShortByTheEndLosesNothingAfterIt) {
  const struct {
    std::string bytes;
    int length;
    std::u16string units;
  } cases[] = {
      {"\xE7"
       "A",
       2,
       u"\uFFFD"
       u"A"},
      {"\xF0\x9F"
       "AB",
       4,
       u"\uFFFD"
       u"AB"},
      {"\xF4\x90\x80", 3, u"\uFFFD\uFFFD"},
      {"A\xE7", -1, std::u16string(u"A\uFFFD\0", 3)},
      {"\xF0\x9F\x98", -1, std::u16string(u"\uFFFD\0", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    std::vector<char16_t> out = nls_test::SentinelBuffer<char16_t>(8);
    const int result =
        nls::MultiByteToWideChar(nls::CP_UTF8, 0, c.bytes.c_str(), c.length, out.data(), 8);
    EXPECT_EQ(std::u16string(out.data(), static_cast<std::size_t>(result > 0 ? result : 0)),
              c.units);
  }
}

// Regression: with room for only the first unit of a final pair, Wine
// writes it and reports success; ours writes it and fails for want of room.
TEST(Utf8ConversionTest, APairWithRoomForItsFirstUnitOnlyIsNoSuccess) {
  std::vector<char16_t> out = nls_test::SentinelBuffer<char16_t>(3);
  nls::SetLastError(0);
  EXPECT_EQ(nls::MultiByteToWideChar(nls::CP_UTF8, 0, "A\xF0\x9F\x98\x80", 5, out.data(), 2), 0);
  EXPECT_EQ(nls::GetLastError(), nls::ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(out[0], u'A');
  EXPECT_EQ(out[1], u'\xD83D');
  EXPECT_EQ(out[2], nls_test::kSentinel<char16_t>);
}

}  // namespace
