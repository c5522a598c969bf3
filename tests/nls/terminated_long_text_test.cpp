// SPDX-License-Identifier: GPL-3.0-or-later
// Long NUL-terminated texts, as the conversion of a whole text box passes
// them (length -1), into buffers of every size. The text is the last thing in
// its allocation, so a read past the NUL fails under the address sanitizer,
// and the output buffer is sentinel-filled past the given size. The expected
// output is the concatenation of each character converted on its own, which
// wine_differential_test proves against Windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "code_page_name.h"
#include "nls/nls.h"
#include "read_alone.h"
#include "sentinel_buffer.h"

namespace {

using nls_test::kByteSentinel;
using nls_test::kUnitSentinel;

struct Character {
  std::string bytes;
  std::u16string units;
};

Character Piece(nls::UINT code_page, std::string bytes) {
  std::u16string units = ReadAlone(code_page, bytes);
  return {std::move(bytes), std::move(units)};
}

// Mostly ASCII in short runs, as man-page prose is, between runs of pairs
// whose trail is any byte but NUL (ASCII and lead bytes too, so that a lead
// byte is taken as a trail), and now and then 80 or FF on its own. No
// character ends in a lead byte that the next could complete.
std::vector<Character> MixedCharacters(nls::UINT code_page, std::mt19937& random,
                                       std::size_t count) {
  std::vector<Character> text;
  while (text.size() < count) {
    for (std::size_t run = random() % 12; run > 0; --run) {
      text.push_back(Piece(code_page, std::string(1, static_cast<char>(0x20 + random() % 95))));
    }
    for (std::size_t run = random() % 10; run > 0; --run) {
      const auto lead = static_cast<char>(0x81 + random() % 0x7E);
      const auto trail = static_cast<char>(1 + random() % 0xFF);
      text.push_back(Piece(code_page, std::string{lead, trail}));
    }
    if (random() % 8 == 0) {
      text.push_back(Piece(code_page, random() % 2 == 0 ? "\x80" : "\xFF"));
    }
  }
  return text;
}

class TerminatedReadingTest : public ::testing::TestWithParam<nls::UINT> {};

// With a lead byte just before the NUL, too, which then reads on its own.
TEST_P(TerminatedReadingTest, EveryCapacityHoldsTheCharactersThatFit) {
  std::mt19937 random(GetParam());
  for (bool lone_lead_at_end : {false, true}) {
    std::vector<Character> text = MixedCharacters(GetParam(), random, 300);
    if (lone_lead_at_end) text.push_back(Piece(GetParam(), "\xB0"));
    text.push_back(Piece(GetParam(), std::string(1, '\0')));
    std::string bytes;
    std::u16string units;
    for (const Character& character : text) {
      bytes += character.bytes;
      units += character.units;
    }
    // The NUL added last is the terminator: the allocation ends with it.
    const std::vector<char> source(bytes.begin(), bytes.end());
    const int count = nls::MultiByteToWideChar(GetParam(), 0, source.data(), -1, nullptr, 0);
    ASSERT_EQ(count, static_cast<int>(units.size()));
    // Past the text's size too: the room after the text stays as it was.
    for (std::size_t capacity = 1; capacity <= units.size() + 16; ++capacity) {
      std::vector<char16_t> out = nls_test::SentinelBuffer<char16_t>(capacity + 8);
      nls::SetLastError(0);
      const int ret = nls::MultiByteToWideChar(GetParam(), 0, source.data(), -1, out.data(),
                                               static_cast<int>(capacity));
      const bool fits = capacity >= units.size();
      ASSERT_EQ(ret, fits ? count : 0) << capacity;
      if (!fits) {
        ASSERT_EQ(nls::GetLastError(), nls::ERROR_INSUFFICIENT_BUFFER) << capacity;
      }
      for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i], i < capacity && i < units.size() ? units[i] : kUnitSentinel)
            << "capacity " << capacity << ", slot " << i
            << (lone_lead_at_end ? ", lone lead at the end" : "");
      }
    }
  }
}

// Every way a text can end: after a long start, a short ASCII run, then up to
// nine pairs, maybe a lone lead byte, then the NUL, read into more room than
// it needs, so that nothing may be stored past its units.
TEST_P(TerminatedReadingTest, EveryEndingLeavesTheRoomPastTheText) {
  const Character pair = Piece(GetParam(), "\xB0\xA1");
  const Character lone_lead = Piece(GetParam(), "\xB0");
  for (std::size_t start = 64; start < 64 + 16; ++start) {
    for (std::size_t ascii = 0; ascii < 10; ++ascii) {
      for (std::size_t pairs = 0; pairs < 10; ++pairs) {
        for (bool lone_lead_at_end : {false, true}) {
          std::string bytes(start + ascii, 'a');
          std::u16string units(start + ascii, u'a');
          for (std::size_t i = 0; i < pairs; ++i) {
            bytes += pair.bytes;
            units += pair.units;
          }
          if (lone_lead_at_end) {
            bytes += lone_lead.bytes;
            units += lone_lead.units;
          }
          const std::vector<char> source(bytes.c_str(), bytes.c_str() + bytes.size() + 1);
          units += u'\0';
          std::vector<char16_t> out = nls_test::SentinelBuffer<char16_t>(units.size() + 24);
          ASSERT_EQ(nls::MultiByteToWideChar(GetParam(), 0, source.data(), -1, out.data(),
                                             static_cast<int>(units.size() + 16)),
                    static_cast<int>(units.size()));
          for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_EQ(out[i], i < units.size() ? units[i] : kUnitSentinel)
                << start << " + " << ascii << " ASCII, " << pairs << " pairs"
                << (lone_lead_at_end ? ", lone lead" : "") << ", slot " << i;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, TerminatedReadingTest, ::testing::Values(936u, 950u, 949u),
                         nls_test::CodePageName);

std::string WriteAlone(nls::UINT code_page, char16_t unit) {
  char bytes[2] = {};
  const int written = nls::WideCharToMultiByte(code_page, 0, &unit, 1, bytes, 2, nullptr, nullptr);
  EXPECT_GT(written, 0) << static_cast<unsigned>(unit);
  return std::string(bytes, static_cast<std::size_t>(written));
}

// Mostly ASCII in short runs between runs of CJK units, with now and then any
// unit at all: unmapped, best-fit, surrogates.
std::u16string MixedUnits(std::mt19937& random, std::size_t count) {
  std::u16string units;
  while (units.size() < count) {
    for (std::size_t run = random() % 12; run > 0; --run) {
      units += static_cast<char16_t>(0x20 + random() % 95);
    }
    for (std::size_t run = random() % 10; run > 0; --run) {
      units += static_cast<char16_t>(0x4E00 + random() % 0x5200);
    }
    if (random() % 4 == 0) units += static_cast<char16_t>(1 + random() % 0xFFFF);
  }
  return units;
}

class TerminatedWritingTest : public ::testing::TestWithParam<nls::UINT> {};

TEST_P(TerminatedWritingTest, EveryCapacityHoldsTheCharactersThatFit) {
  std::mt19937 random(GetParam());
  const std::u16string units = MixedUnits(random, 300);
  std::vector<std::string> characters;
  std::string bytes;
  for (char16_t unit : units) {
    characters.push_back(WriteAlone(GetParam(), unit));
    bytes += characters.back();
  }
  characters.emplace_back(1, '\0');
  bytes += '\0';
  std::vector<char16_t> source(units.begin(), units.end());
  source.push_back(u'\0');

  ASSERT_EQ(
      nls::WideCharToMultiByte(GetParam(), 0, source.data(), -1, nullptr, 0, nullptr, nullptr),
      static_cast<int>(bytes.size()));
  std::string fitted;  // the whole characters that fit so far
  std::size_t next = 0;
  // Past the text's size too: the room after the text stays as it was.
  for (std::size_t capacity = 1; capacity <= bytes.size() + 16; ++capacity) {
    while (next < characters.size() && fitted.size() + characters[next].size() <= capacity) {
      fitted += characters[next++];
    }
    std::vector<char> out = nls_test::SentinelBuffer<char>(capacity + 8);
    nls::SetLastError(0);
    const int ret = nls::WideCharToMultiByte(GetParam(), 0, source.data(), -1, out.data(),
                                             static_cast<int>(capacity), nullptr, nullptr);
    const bool fits = capacity >= bytes.size();
    ASSERT_EQ(ret, fits ? static_cast<int>(bytes.size()) : 0) << capacity;
    if (!fits) {
      ASSERT_EQ(nls::GetLastError(), nls::ERROR_INSUFFICIENT_BUFFER) << capacity;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], i < fitted.size() ? fitted[i] : kByteSentinel)
          << "capacity " << capacity << ", slot " << i;
    }
  }
}

// Every way a text can end: after a long start, a short ASCII run, then up to
// nine CJK units, then the NUL, written into more room than it needs.
TEST_P(TerminatedWritingTest, EveryEndingLeavesTheRoomPastTheText) {
  const std::string cjk = WriteAlone(GetParam(), u'\u4E2D');
  for (std::size_t start = 32; start < 32 + 16; ++start) {
    for (std::size_t ascii = 0; ascii < 10; ++ascii) {
      for (std::size_t wide = 0; wide < 10; ++wide) {
        std::vector<char16_t> source(start + ascii, u'a');
        std::string bytes(start + ascii, 'a');
        for (std::size_t i = 0; i < wide; ++i) {
          source.push_back(u'\u4E2D');
          bytes += cjk;
        }
        source.push_back(u'\0');
        bytes += '\0';
        for (std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{40}}) {
          std::vector<char> out = nls_test::SentinelBuffer<char>(bytes.size() + room + 8);
          ASSERT_EQ(
              nls::WideCharToMultiByte(GetParam(), 0, source.data(), -1, out.data(),
                                       static_cast<int>(bytes.size() + room), nullptr, nullptr),
              static_cast<int>(bytes.size()));
          for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_EQ(out[i], i < bytes.size() ? bytes[i] : kByteSentinel)
                << start << " + " << ascii << " ASCII, " << wide << " CJK, room " << room
                << ", slot " << i;
          }
        }
      }
    }
  }
}

// With an explicit length the NULs inside the text are characters like any
// other, and the text may end on any unit.
TEST_P(TerminatedWritingTest, ExplicitLengthWithNulsInsideEqualsUnitByUnit) {
  std::mt19937 random(GetParam() + 1);
  std::u16string units = MixedUnits(random, 300);
  for (std::size_t i = 7; i < units.size(); i += 37) units[i] = u'\0';
  std::string bytes;
  for (char16_t unit : units) bytes += WriteAlone(GetParam(), unit);
  const std::vector<char16_t> source(units.begin(), units.end());
  const int length = static_cast<int>(source.size());
  ASSERT_EQ(
      nls::WideCharToMultiByte(GetParam(), 0, source.data(), length, nullptr, 0, nullptr, nullptr),
      static_cast<int>(bytes.size()));
  for (std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{40}}) {
    std::vector<char> out = nls_test::SentinelBuffer<char>(bytes.size() + room + 8);
    ASSERT_EQ(nls::WideCharToMultiByte(GetParam(), 0, source.data(), length, out.data(),
                                       static_cast<int>(bytes.size() + room), nullptr, nullptr),
              static_cast<int>(bytes.size()));
    for (std::size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], i < bytes.size() ? bytes[i] : kByteSentinel)
          << "slot " << i << ", room " << room;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, TerminatedWritingTest,
                         ::testing::Values(936u, 950u, 949u, 1252u, 1250u, 1251u),
                         nls_test::CodePageName);

}  // namespace
