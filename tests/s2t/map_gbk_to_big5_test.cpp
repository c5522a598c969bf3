// SPDX-License-Identifier: GPL-3.0-or-later
// The mapping written straight in Big5 against the two steps it stands for
// (LCMapStringA, then GbkToBig5::Convert on the mapped text): its plain parts
// and the runs it leaves to the two steps, put together as a caller does,
// give the two steps' bytes and counts over the whole text, on every pair of
// bytes, on rows of pairs and on texts of phrases.
#include "nls/transcode/map_gbk_to_big5.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "nls/nls.h"
#include "nls/testing.h"
#include "nls/transcode/gbk_to_big5.h"
#include "phrase_texts.h"
#include "support/hex.h"

namespace {

using nls::GbkToBig5;
using nls::GbkToBig5Replaced;

constexpr char kSentinel = '\x5A';

struct Converted {
  std::string big5;
  std::uint64_t invalid_bytes = 0;
  std::uint64_t lost = 0;
};

// The two steps over `gbk` (not empty).
Converted TwoSteps(const std::string& gbk) {
  const int size = static_cast<int>(gbk.size());
  std::string mapped(gbk.size(), '\0');
  EXPECT_EQ(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, gbk.data(), size,
                              mapped.data(), size),
            size);
  std::string big5(GbkToBig5::CapacityFor(gbk.size()), '\0');
  std::size_t written = 0;
  GbkToBig5Replaced replaced;
  EXPECT_TRUE(
      GbkToBig5::Get()->Convert(mapped.data(), mapped.size(), big5.data(), written, replaced));
  big5.resize(written);
  return {big5, replaced.invalid_bytes, replaced.lost};
}

// The one pass where it writes, the two steps on what it leaves, in turn.
// Checks on the way that each call writes nothing past the text it is given
// and that what it calls plain is what the two steps write for it alone.
Converted Stitched(const std::string& gbk, int& parts_left) {
  const GbkToBig5& one_pass = *GbkToBig5::Get();
  Converted whole;
  for (std::size_t at = 0; at < gbk.size();) {
    const std::size_t size = gbk.size() - at;
    std::string out(size + 8, kSentinel);
    const nls::MappedPlainly fast = nls::MapGbkToBig5(gbk.data() + at, size, out.data(), one_pass);
    EXPECT_EQ(out.substr(size), std::string(8, kSentinel)) << "written past the text at " << at;
    EXPECT_LE(fast.plain, size);
    EXPECT_EQ(fast.written, fast.plain) << "Big5 of plain text is as long";
    EXPECT_LE(fast.resume, size);
    // What it leaves is never empty, so that a caller goes on.
    const bool left_nothing = fast.plain < size && fast.resume <= fast.plain;
    EXPECT_FALSE(left_nothing) << "no way on at " << at;
    if (fast.plain > size || fast.resume > size || left_nothing) return {};
    const std::string plain = out.substr(0, fast.plain);
    if (!plain.empty()) {
      const Converted alone = TwoSteps(gbk.substr(at, fast.plain));
      EXPECT_EQ(alone.big5, plain) << "the plain part at " << at;
      EXPECT_EQ(alone.invalid_bytes + alone.lost, 0u) << "the plain part at " << at;
    }
    whole.big5 += plain;
    if (fast.plain == size) break;
    ++parts_left;
    const Converted part = TwoSteps(gbk.substr(at + fast.plain, fast.resume - fast.plain));
    whole.big5 += part.big5;
    whole.invalid_bytes += part.invalid_bytes;
    whole.lost += part.lost;
    at += fast.resume;
  }
  return whole;
}

// Returns false (after reporting) when the stitched conversion differs.
bool AgreesWithTheTwoSteps(const std::string& gbk, int& parts_left) {
  const Converted stitched = Stitched(gbk, parts_left);
  const Converted expected = TwoSteps(gbk);
  const bool same = stitched.big5 == expected.big5 && stitched.lost == expected.lost &&
                    stitched.invalid_bytes == expected.invalid_bytes;
  EXPECT_TRUE(same) << "text " << testing_support::Hex(gbk)
                    << "\n stitched: " << testing_support::Hex(stitched.big5) << " lost "
                    << stitched.lost << ", invalid " << stitched.invalid_bytes
                    << "\n two steps: " << testing_support::Hex(expected.big5) << " lost "
                    << expected.lost << ", invalid " << expected.invalid_bytes;
  return same;
}

class MapGbkToBig5Test : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(GbkToBig5::Get(), nullptr); }
  void TearDown() override {
    nls::testing::SetCodePageAvailable(950, true);
    nls::testing::SetTraditionalMappingAvailable(true);
  }
  int parts_left_ = 0;
};

TEST_F(MapGbkToBig5Test, EveryByteAndEveryPairAgreeWithTheTwoSteps) {
  for (unsigned first = 0; first < 256; ++first) {
    ASSERT_TRUE(AgreesWithTheTwoSteps(std::string(1, static_cast<char>(first)), parts_left_));
    for (unsigned second = 0; second < 256; ++second) {
      const std::string pair = {static_cast<char>(first), static_cast<char>(second)};
      ASSERT_TRUE(AgreesWithTheTwoSteps(pair, parts_left_));
    }
  }
  EXPECT_GT(parts_left_, 0) << "some pairs are not written as themselves";
}

// A row: every trail after one lead, with a character before and after, so
// that the run the pass leaves lies between parts it writes.
TEST_F(MapGbkToBig5Test, RowsOfPairsAgreeWithTheTwoSteps) {
  for (unsigned lead = 0x80; lead < 256; ++lead) {
    std::string row = "\xB0\xA1 ";
    for (unsigned trail = 0; trail < 256; ++trail) {
      row += {static_cast<char>(lead), static_cast<char>(trail)};
    }
    ASSERT_TRUE(AgreesWithTheTwoSteps(row + " \xB0\xA1", parts_left_));
    ASSERT_TRUE(AgreesWithTheTwoSteps(row.substr(1), parts_left_));
  }
}

// Pieces of phrases (whose cut rewrites pairs after the pass has written
// them), between them ASCII, broken bytes and pairs that Big5 lacks, and runs
// longer than the pieces the mapping works in.
TEST_F(MapGbkToBig5Test, TextsOfPhrasesAgreeWithTheTwoSteps) {
  const s2t_testing::PhraseTexts texts;
  std::mt19937 random(20261222);
  // ASCII, lone and broken bytes, pairs Big5 writes otherwise or lacks, a
  // pair that code page 936 cannot read.
  const char* const between[] = {" ",        "\r\n",      "\x81",     "\xFF",     "\x80",
                                 "\xA1\xA3", "a\x81\x7F", "\xA8\xBF", "\x81\x40", "\xA2\xA0"};
  for (int round = 0; round < 60; ++round) {
    const std::string text = round % 4 == 0 ? texts.Make(random, 30000, between, 40)
                                            : texts.Make(random, 600, between, 4);
    ASSERT_TRUE(AgreesWithTheTwoSteps(text, parts_left_)) << "round " << round;
  }
  EXPECT_GT(parts_left_, 0);
}

// The pass writes nothing and leaves all to the two steps, which fail as
// they should, while the mapping or a code page cannot be used.
TEST_F(MapGbkToBig5Test, LeavesEverythingWhileSomethingIsWithdrawn) {
  const std::string text = "\xBA\xBA\xD7\xD6 text";
  for (int withdrawn = 0; withdrawn < 2; ++withdrawn) {
    if (withdrawn == 0) nls::testing::SetTraditionalMappingAvailable(false);
    if (withdrawn == 1) nls::testing::SetCodePageAvailable(950, false);
    std::string out(text.size(), kSentinel);
    const nls::MappedPlainly fast =
        nls::MapGbkToBig5(text.data(), text.size(), out.data(), *GbkToBig5::Get());
    EXPECT_EQ(fast.plain, 0u) << withdrawn;
    EXPECT_EQ(fast.resume, text.size()) << withdrawn;
    EXPECT_EQ(out, std::string(text.size(), kSentinel)) << withdrawn;
    nls::testing::SetTraditionalMappingAvailable(true);
    nls::testing::SetCodePageAvailable(950, true);
  }
}

}  // namespace
