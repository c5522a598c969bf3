// SPDX-License-Identifier: GPL-3.0-or-later
// The table passes for UTF-8 (Utf8ToGbk on the way in, Big5ToUtf8 and
// GbkToUtf8ViaBig5 on the way out) write and find what the route through
// UTF-16 and the code page layer's calls writes and finds: on every code
// point, every byte pair, ill-formed and random bytes, and texts longer than
// the stretch written at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "big5_conversion.h"
#include "big5_to_utf8.h"
#include "gbk_to_utf8_via_big5.h"
#include "input_decoding.h"
#include "support/hex.h"
#include "utf8_conversion.h"
#include "utf8_output.h"
#include "utf8_to_gbk.h"

namespace s2big5 {
namespace {

// The bytes of `value` in UTF-8's scheme, also for surrogates, which no
// well-formed text holds.
std::string Utf8Of(char32_t value) {
  std::string bytes;
  if (value < 0x80) {
    bytes += static_cast<char>(value);
  } else if (value < 0x800) {
    bytes += static_cast<char>(0xC0 | value >> 6);
    bytes += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    bytes += static_cast<char>(0xE0 | value >> 12);
    bytes += static_cast<char>(0x80 | (value >> 6 & 0x3F));
    bytes += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | value >> 18);
    bytes += static_cast<char>(0x80 | (value >> 12 & 0x3F));
    bytes += static_cast<char>(0x80 | (value >> 6 & 0x3F));
    bytes += static_cast<char>(0x80 | (value & 0x3F));
  }
  return bytes;
}

class InputRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Utf8ToGbk::Get(), nullptr) << "the table could not be read from the code pages";
  }

  // Both routes read `text` (not empty, no NUL) alike: the same code page 936
  // bytes, the same invalid bytes and characters that code page 936 lacks,
  // each with the same first offset.
  void ExpectSameReading(std::string_view text, const std::string& name) {
    PieceFindings table_found, detour_found;
    const std::string table(tables_.Decode(text, 5, table_found));
    const std::string detour(detour_.Decode(text, 5, detour_found));
    EXPECT_EQ(table, detour) << name;
    for (const auto member : {&PieceFindings::invalid, &PieceFindings::not_in_gbk}) {
      const Finding& a = table_found.*member;
      const Finding& b = detour_found.*member;
      EXPECT_EQ(a.count, b.count) << name;
      EXPECT_EQ(a.first, b.first) << name;
    }
  }

  InputDecoder tables_{Encoding::kUtf8, Utf8Route::kTables};
  InputDecoder detour_{Encoding::kUtf8, Utf8Route::kThroughCodePages};
};

// Every code point alone between ASCII, the surrogates' three bytes among
// them (each an ill-formed part); all of the BMP in one text, so that every
// character follows another; the rest in runs.
TEST_F(InputRoutes, EveryCodePointReadsAsThroughTheCodePages) {
  std::string all;
  for (char32_t value = 1; value < 0x10000; ++value) {
    const std::string bytes = Utf8Of(value);
    ExpectSameReading("a" + bytes + "b", testing_support::Hex(bytes));
    ExpectSameReading(bytes, testing_support::Hex(bytes) + "alone");
    all += bytes;
  }
  ExpectSameReading(all, "the whole BMP");
  for (char32_t start = 0x10000; start < 0x110000; start += 64) {
    std::string run = "x";
    for (char32_t value = start; value < start + 64; ++value) {
      run += Utf8Of(value);
      if (value % 5 == 0) run += ' ';
    }
    ExpectSameReading(run, "from U+" + testing_support::Hex(Utf8Of(start)));
  }
}

// Every lead byte with every byte after it, alone and in text; three-byte
// sequences cut, overlong, surrogate and past U+10FFFF.
TEST_F(InputRoutes, IllFormedBytesReadAsThroughTheCodePages) {
  for (unsigned lead = 0x80; lead < 0x100; ++lead) {
    for (unsigned next = 1; next < 0x100; ++next) {
      const std::string bytes = {static_cast<char>(lead), static_cast<char>(next)};
      ExpectSameReading(bytes, testing_support::Hex(bytes));
      ExpectSameReading("ab" + bytes + "\xE4\xB8\xAD", testing_support::Hex(bytes) + "in text");
    }
  }
  const unsigned char kSeconds[] = {0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF};
  const unsigned char kThirds[] = {0x01, 0x41, 0x80, 0xBF, 0xC0, 0xE4};
  for (unsigned lead = 0xE0; lead < 0xF8; ++lead) {
    for (const unsigned char second : kSeconds) {
      for (const unsigned char third : kThirds) {
        const std::string bytes = {static_cast<char>(lead), static_cast<char>(second),
                                   static_cast<char>(third)};
        ExpectSameReading(bytes, testing_support::Hex(bytes));
        ExpectSameReading(bytes + "\x80\x80z",
                          testing_support::Hex(bytes) + "before continuations");
      }
    }
  }
}

// Random bytes, mostly pieces of UTF-8 sequences, with characters that code
// page 936 lacks, U+FFFD itself and characters above U+FFFF among them.
TEST_F(InputRoutes, RandomBytesReadAsThroughTheCodePages) {
  static const char* const kTokens[] = {
      "\xE4\xB8\xAD", "\xEA\xB0\x80", "\xEF\xBF\xBD", "\xF0\x9F\x98\x80", "\xC3\xA9",
      "\xE2\x82\xAC", "\xC0\xAF",     "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8",
      "\x80",         "\xBF",         "\xFE",         "\xF0\x9F",         "\r\n"};
  std::mt19937 random(21);
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    const std::size_t length = 1 + random() % 80;
    while (text.size() < length) {
      switch (random() % 4) {
        case 0:
          text += kTokens[random() % std::size(kTokens)];
          break;
        case 1:
          text += static_cast<char>(0x80 + random() % 0x80);
          break;
        case 2:
          text += Utf8Of(static_cast<char32_t>(0x80 + random() % 0xFF80));
          break;
        default:
          text += std::string(1 + random() % 12, static_cast<char>('a' + random() % 26));
      }
    }
    ExpectSameReading(text, "round " + std::to_string(round) + ": " + testing_support::Hex(text));
  }
}

class OutputRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Big5ToUtf8::Get(), nullptr) << "the table could not be read from the code pages";
  }

  void ExpectSameWriting(std::string_view big5, const std::string& name) {
    std::string table = "kept ", detour = "kept ";
    tables_.Append(big5, table);
    detour_.Append(big5, detour);
    ASSERT_EQ(table, detour) << name;
  }

  Utf8Output tables_{Utf8Route::kTables};
  Utf8Output detour_{Utf8Route::kThroughCodePages};
};

// Every byte alone and before and after ASCII; every lead byte with every
// byte but NUL after it, alone, in text and a row at a time.
TEST_F(OutputRoutes, EveryByteAndEveryPairWritesAsThroughTheCodePages) {
  for (unsigned byte = 1; byte < 0x100; ++byte) {
    const std::string single(1, static_cast<char>(byte));
    ExpectSameWriting(single, testing_support::Hex(single));
    ExpectSameWriting(single + "A", testing_support::Hex(single) + "before A");
    ExpectSameWriting("A" + single, testing_support::Hex(single) + "after A");
  }
  for (unsigned lead = 0x80; lead < 0x100; ++lead) {
    std::string row;
    for (unsigned trail = 1; trail < 0x100; ++trail) {
      const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
      ExpectSameWriting(pair, testing_support::Hex(pair));
      ExpectSameWriting("ab" + pair + "\xA4\xA4", testing_support::Hex(pair) + "in text");
      row += pair;
    }
    ExpectSameWriting(row, "the row of " + testing_support::Hex(row.substr(0, 1)));
  }
}

// Random Big5 bytes, pairs of every kind among ASCII, in texts far longer
// than a stretch: with short lines, with one line longer than a stretch, and
// with a lead byte at the very end.
TEST_F(OutputRoutes, LongRandomTextWritesAsThroughTheCodePages) {
  std::mt19937 random(22);
  for (int round = 0; round < 6; ++round) {
    std::string text;
    const bool long_line = round % 2 == 1;
    while (text.size() < (std::size_t{200} << 10)) {
      const auto kind = random() % 8;
      if (kind < 4) {
        text += static_cast<char>(0xA1 + random() % 0x5E);
        text += static_cast<char>(0x40 + random() % 0xBF);
      } else if (kind == 4) {
        text += static_cast<char>(0x81 + random() % 0x7F);
        text += static_cast<char>(1 + random() % 0xFF);
      } else if (kind == 5 && !long_line) {
        text += '\n';
      } else {
        text += std::string(1 + random() % 6, static_cast<char>('a' + random() % 26));
      }
    }
    if (round >= 4) text += '\xA4';
    ExpectSameWriting(text, "round " + std::to_string(round));
  }
}

class ConversionRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(GbkToUtf8ViaBig5::Get(), nullptr)
        << "the table could not be read from the code pages";
  }

  // The conversion of `gbk` (not empty, no NUL) to UTF-8 in one pass after the
  // mapping writes what the Big5 conversion read back through UTF-16 writes,
  // and finds the same invalid bytes and the same characters that Big5 lacks.
  void ExpectSameConversion(std::string_view gbk, const std::string& name) {
    std::string table = "kept ", detour = "kept ";
    ConversionScan by_table, by_detour;
    ASSERT_TRUE(one_pass_.Convert(gbk, true, by_table, table));
    detour_.Append(big5_.Convert(gbk, true, by_detour), detour);
    ASSERT_EQ(table, detour) << name;
    EXPECT_EQ(by_table.invalid.count, by_detour.invalid.count) << name;
    EXPECT_EQ(by_table.invalid.first, by_detour.invalid.first) << name;
    EXPECT_EQ(by_table.lost.count, by_detour.lost.count) << name;
    EXPECT_EQ(by_table.lost.first, by_detour.lost.first) << name;
  }

  Utf8Converter one_pass_;
  Big5Converter big5_;
  Utf8Output detour_{Utf8Route::kThroughCodePages};
};

// Every byte alone and in text; every lead byte with every byte but NUL
// after it, in text and a row at a time.
TEST_F(ConversionRoutes, EveryByteAndEveryPairConvertsAsThroughBig5) {
  for (unsigned byte = 1; byte < 0x100; ++byte) {
    const std::string single(1, static_cast<char>(byte));
    ExpectSameConversion(single, testing_support::Hex(single));
    ExpectSameConversion("A" + single, testing_support::Hex(single) + "after A");
  }
  for (unsigned lead = 0x81; lead < 0xFF; ++lead) {
    std::string row;
    for (unsigned trail = 1; trail < 0x100; ++trail) {
      const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
      ExpectSameConversion("ab" + pair + "\xD6\xD0", testing_support::Hex(pair) + "in text");
      row += pair;
    }
    ExpectSameConversion(row, "the row of " + testing_support::Hex(row.substr(0, 1)));
  }
}

// Random code page 936 bytes, far longer than a stretch, with characters that
// Big5 lacks first past the first stretch, and a lead byte at the very end.
TEST_F(ConversionRoutes, LongRandomTextConvertsAsThroughBig5) {
  std::mt19937 random(23);
  for (int round = 0; round < 6; ++round) {
    std::string text(70'000 + random() % 1000, 'a');
    while (text.size() < (std::size_t{200} << 10)) {
      const auto kind = random() % 8;
      if (kind < 4) {
        text += static_cast<char>(0xB0 + random() % 0x48);
        text += static_cast<char>(0xA1 + random() % 0x5E);
      } else if (kind == 4) {
        text += static_cast<char>(0x81 + random() % 0x7F);
        text += static_cast<char>(1 + random() % 0xFF);
      } else if (kind == 5) {
        text += '\n';
      } else {
        text += std::string(1 + random() % 6, static_cast<char>('a' + random() % 26));
      }
    }
    if (round >= 4) text += '\xB0';
    ExpectSameConversion(text, "round " + std::to_string(round));
  }
}

}  // namespace
}  // namespace s2big5
