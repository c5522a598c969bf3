// SPDX-License-Identifier: GPL-3.0-or-later
// The one-pass GBK-to-Big5 conversion against the two calls it stands for
// (MultiByteToWideChar 936, WideCharToMultiByte 950, flags 0), and its counts
// against a character-by-character reading with the same calls: on every pair
// of bytes, each on its own and in rows, and on random text.
#include "nls/transcode/gbk_to_big5.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "nls/nls.h"
#include "nls/testing.h"
#include "support/hex.h"

namespace {

using nls::GbkToBig5;
using nls::GbkToBig5Replaced;

constexpr char kSentinel = '\x5A';

// The Big5 bytes of the three-pass route's last two passes.
std::string TwoCalls(const std::string& gbk) {
  const int size = static_cast<int>(gbk.size());
  const int units = nls::MultiByteToWideChar(936, 0, gbk.data(), size, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(units), u'\0');
  nls::MultiByteToWideChar(936, 0, gbk.data(), size, wide.data(), units);
  const int bytes =
      nls::WideCharToMultiByte(950, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  std::string big5(static_cast<std::size_t>(bytes), '\0');
  nls::WideCharToMultiByte(950, 0, wide.data(), units, big5.data(), bytes, nullptr, nullptr);
  return big5;
}

int Read(const std::string& gbk, std::size_t at, std::size_t length, char16_t* units) {
  return nls::MultiByteToWideChar(936, 0, gbk.data() + at, static_cast<int>(length), units, 2);
}

bool IsLead(char byte) {
  const char pair[2] = {byte, 'A'};
  char16_t units[2];
  return nls::MultiByteToWideChar(936, 0, pair, 2, units, 2) == 1;
}

// What was replaced, read a character at a time: a character is two bytes
// where the code page reads two as one unit; it is invalid when it reads as
// the default character without being one, or is a lead byte on its own; it is
// lost when Big5 writes its unit as another character.
GbkToBig5Replaced PlainCounts(const std::string& gbk) {
  GbkToBig5Replaced replaced;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < gbk.size(); ++characters) {
    char16_t units[2];
    const bool pair = at + 1 < gbk.size() && Read(gbk, at, 2, units) == 1;
    if (!pair) Read(gbk, at, 1, units);
    const bool invalid =
        pair ? units[0] == u'?' : IsLead(gbk[at]) || (units[0] == u'?' && gbk[at] != '?');
    char written[2];
    nls::BOOL used_default = 0;
    nls::WideCharToMultiByte(950, nls::WC_NO_BEST_FIT_CHARS, units, 1, written, 2, nullptr,
                             &used_default);
    if (invalid) {
      if (replaced.invalid_parts++ == 0) replaced.first_invalid = at;
      replaced.invalid_bytes += pair ? 2 : 1;
    } else if (used_default != 0 && replaced.lost++ == 0) {
      replaced.first_lost = at;
      replaced.first_lost_character = characters;
    }
    at += pair ? 2 : 1;
  }
  return replaced;
}

struct Converted {
  std::string big5;
  GbkToBig5Replaced replaced;
};

Converted OnePass(const std::string& gbk) {
  const GbkToBig5* table = GbkToBig5::Get();
  EXPECT_NE(table, nullptr);
  if (table == nullptr) return {};
  // Sentinels past the room it is given.
  std::string out(GbkToBig5::CapacityFor(gbk.size()) + 8, kSentinel);
  std::size_t written = 0;
  Converted converted;
  EXPECT_TRUE(table->Convert(gbk.data(), gbk.size(), out.data(), written, converted.replaced));
  EXPECT_EQ(out.substr(GbkToBig5::CapacityFor(gbk.size())), std::string(8, kSentinel))
      << "written past the room";
  converted.big5 = out.substr(0, written);
  return converted;
}

// Compares bytes and counts; returns false (after reporting) when they differ.
bool AgreesWithTheTwoCalls(const std::string& gbk) {
  const Converted converted = OnePass(gbk);
  const GbkToBig5Replaced plain = PlainCounts(gbk);
  const GbkToBig5Replaced& got = converted.replaced;
  const bool same = converted.big5 == TwoCalls(gbk) && got.invalid_bytes == plain.invalid_bytes &&
                    got.invalid_parts == plain.invalid_parts && got.lost == plain.lost &&
                    (plain.invalid_parts == 0 || got.first_invalid == plain.first_invalid) &&
                    (plain.lost == 0 || (got.first_lost == plain.first_lost &&
                                         got.first_lost_character == plain.first_lost_character));
  EXPECT_TRUE(same) << "text " << testing_support::Hex(gbk)
                    << "\n one pass: " << testing_support::Hex(converted.big5) << " invalid "
                    << got.invalid_bytes << "/" << got.invalid_parts << " at " << got.first_invalid
                    << ", lost " << got.lost << " at " << got.first_lost << " (character "
                    << got.first_lost_character
                    << ")\n two calls: " << testing_support::Hex(TwoCalls(gbk)) << " invalid "
                    << plain.invalid_bytes << "/" << plain.invalid_parts << " at "
                    << plain.first_invalid << ", lost " << plain.lost << " at " << plain.first_lost
                    << " (character " << plain.first_lost_character << ")";
  return same;
}

TEST(GbkToBig5, EveryByteAndEveryPairAgreeWithTheTwoCalls) {
  for (unsigned first = 0; first < 256; ++first) {
    ASSERT_TRUE(AgreesWithTheTwoCalls(std::string(1, static_cast<char>(first))));
    for (unsigned second = 0; second < 256; ++second) {
      const std::string pair = {static_cast<char>(first), static_cast<char>(second)};
      ASSERT_TRUE(AgreesWithTheTwoCalls(pair));
    }
  }
}

// A row: one byte before every byte, so that each pair follows what the one
// before it left (a trail that is itself a lead, a NUL after a lead).
TEST(GbkToBig5, RowsOfPairsAgreeWithTheTwoCalls) {
  for (unsigned first = 0; first < 256; ++first) {
    std::string row;
    for (unsigned second = 0; second < 256; ++second) {
      row += {static_cast<char>(first), static_cast<char>(second)};
    }
    ASSERT_TRUE(AgreesWithTheTwoCalls(row));
    ASSERT_TRUE(AgreesWithTheTwoCalls(row.substr(1)));
  }
}

// Runs of ASCII (taken eight at a time), valid and broken pairs, NULs, lone
// lead bytes at the end, at random lengths.
TEST(GbkToBig5, RandomTextAgreesWithTheTwoCalls) {
  std::mt19937 random(20261221);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    const std::size_t length = random() % 600;
    while (text.size() < length) {
      switch (random() % 6) {
        case 0:
          text.append(random() % 20, static_cast<char>('a' + random() % 26));
          break;
        case 1:
          text += '\0';
          break;
        case 2:
          text += static_cast<char>(random() % 256);
          break;
        default:  // a pair in the code page's range, mostly Chinese characters
          text += {static_cast<char>(0x81 + random() % 0x7E),
                   static_cast<char>(0x40 + random() % 0xBF)};
          break;
      }
    }
    ASSERT_TRUE(AgreesWithTheTwoCalls(text)) << "round " << round;
  }
}

TEST(GbkToBig5, FailsWhileACodePageIsWithdrawn) {
  ASSERT_NE(GbkToBig5::Get(), nullptr);
  const std::string text = "\xBA\x86\xF3\x77 text";
  for (const nls::UINT code_page : {936u, 950u}) {
    nls::testing::SetCodePageAvailable(code_page, false);
    std::string out(GbkToBig5::CapacityFor(text.size()), '\0');
    std::size_t written = 0;
    GbkToBig5Replaced replaced;
    nls::SetLastError(0);
    EXPECT_FALSE(GbkToBig5::Get()->Convert(text.data(), text.size(), out.data(), written, replaced))
        << code_page;
    EXPECT_EQ(nls::GetLastError(), nls::ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(TwoCalls(text).empty()) << "the two calls fail too";
    nls::testing::SetCodePageAvailable(code_page, true);
  }
  nls::testing::SetCodePageOutOfMemory(950, true);
  std::string out(GbkToBig5::CapacityFor(text.size()), '\0');
  std::size_t written = 0;
  GbkToBig5Replaced replaced;
  EXPECT_FALSE(GbkToBig5::Get()->Convert(text.data(), text.size(), out.data(), written, replaced));
  EXPECT_EQ(nls::GetLastError(), nls::ERROR_NOT_ENOUGH_MEMORY);
  nls::testing::SetCodePageOutOfMemory(950, false);
  EXPECT_TRUE(AgreesWithTheTwoCalls(text));
}

}  // namespace
