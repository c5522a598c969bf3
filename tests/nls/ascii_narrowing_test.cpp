// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks of eight units narrowed at once when they are all ASCII: the helpers
// in every variant the build has, and the conversion with one unit that is
// not ASCII at every place of an ASCII text, so that a block test missing one
// of its bits, or a block read past the terminator, fails.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "code_page_name.h"
#include "nls/codepage/ascii_runs.h"
#include "nls/nls.h"
#include "sentinel_buffer.h"

namespace {

using nls_test::kByteSentinel;

using Narrow = void (*)(const char16_t*, char*);

std::vector<Narrow> Narrowings() {
  std::vector<Narrow> narrowings = {nls::detail::NarrowEightPortable, nls::detail::NarrowEight};
#if defined(__SSE2__)
  narrowings.push_back(nls::detail::NarrowEightSse2);
#endif
  return narrowings;
}

TEST(AsciiNarrowingTest, NarrowsEveryAsciiUnitAtEveryOffset) {
  std::array<char16_t, 128 + 16> units{};
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(i % 128);
  for (Narrow narrow : Narrowings()) {
    for (std::size_t first = 0; first + 8 <= units.size(); ++first) {
      std::array<char, 10> out;
      out.fill(kByteSentinel);
      narrow(units.data() + first, out.data() + 1);
      ASSERT_EQ(out[0], kByteSentinel) << first;
      ASSERT_EQ(out[9], kByteSentinel) << first;
      for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_EQ(static_cast<unsigned char>(out[1 + i]), units[first + i])
            << "from " << first << ", unit " << i;
      }
    }
  }
}

// Every bit above the seven of ASCII, at every place of the block.
TEST(AsciiNarrowingTest, BlockTestSeesEveryHighBitAtEveryPlace) {
  std::array<char16_t, 8> units;
  units.fill(u'\x7F');
  EXPECT_TRUE(nls::AsciiUnits(units.data()));
  for (std::size_t place = 0; place < units.size(); ++place) {
    for (unsigned bit = 7; bit < 16; ++bit) {
      units.fill(u'a');
      units[place] = static_cast<char16_t>(u'a' | 1u << bit);
      ASSERT_FALSE(nls::AsciiUnits(units.data())) << "place " << place << ", bit " << bit;
    }
  }
}

std::string WriteAlone(nls::UINT code_page, char16_t unit) {
  char bytes[2] = {};
  const int written = nls::WideCharToMultiByte(code_page, 0, &unit, 1, bytes, 2, nullptr, nullptr);
  EXPECT_GT(written, 0) << static_cast<unsigned>(unit);
  return std::string(bytes, static_cast<std::size_t>(written));
}

class AsciiTextWritingTest : public ::testing::TestWithParam<nls::UINT> {};

// ASCII texts of every length up to 60 units, each with one other unit at
// every place (a unit with just one bit above ASCII, a two-byte one, one the
// code page lacks), NUL-terminated as the last thing in their allocation and
// with explicit lengths, sized and written into exactly their room.
TEST_P(AsciiTextWritingTest, OneOtherUnitAnywhereInAsciiText) {
  const nls::UINT code_page = GetParam();
  for (char16_t other : {u'\x80', u'\u0100', u'\u4E2D', u'\u8000', u'\uFFFF'}) {
    const std::string other_bytes = WriteAlone(code_page, other);
    for (std::size_t length = 0; length <= 60; ++length) {
      for (std::size_t place = 0; place <= length; ++place) {
        std::u16string units;
        std::string bytes;
        for (std::size_t i = 0; i < length; ++i) {
          const char16_t unit = i == place ? other : static_cast<char16_t>(u'!' + i % 90);
          units += unit;
          bytes += i == place ? other_bytes : std::string(1, static_cast<char>(unit));
        }
        for (bool terminated : {true, false}) {
          std::vector<char16_t> source(units.begin(), units.end());
          std::string expected = bytes;
          if (terminated) {
            source.push_back(u'\0');
            expected += '\0';
          }
          if (source.empty()) continue;  // an explicit length of 0 is invalid
          const int length_argument = terminated ? -1 : static_cast<int>(source.size());
          const auto size = static_cast<int>(expected.size());
          ASSERT_EQ(nls::WideCharToMultiByte(code_page, 0, source.data(), length_argument, nullptr,
                                             0, nullptr, nullptr),
                    size)
              << "other " << static_cast<unsigned>(other) << " at " << place << " of " << length;
          std::vector<char> out = nls_test::SentinelBuffer<char>(expected.size() + 8);
          ASSERT_EQ(nls::WideCharToMultiByte(code_page, 0, source.data(), length_argument,
                                             out.data(), size, nullptr, nullptr),
                    size);
          for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_EQ(out[i], i < expected.size() ? expected[i] : kByteSentinel)
                << "other " << static_cast<unsigned>(other) << " at " << place << " of " << length
                << (terminated ? ", terminated" : "") << ", slot " << i;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, AsciiTextWritingTest,
                         ::testing::Values(936u, 950u, 949u, 1252u, 1250u, 1251u),
                         nls_test::CodePageName);

}  // namespace
