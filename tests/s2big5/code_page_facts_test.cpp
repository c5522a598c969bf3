// SPDX-License-Identifier: GPL-3.0-or-later
// The code page facts, read in a few calls over many characters, against the
// same facts asked of the code page layer a character at a time.
#include <gtest/gtest.h>

#include <cstdint>

#include "code_page_facts.h"
#include "nls/nls.h"

namespace s2big5 {
namespace {

constexpr char16_t kDefaultUnit = u'?';

// The units that `bytes` read as in code page 936, and how many.
int Read(nls::UINT code_page, const unsigned char* bytes, int length, char16_t* units) {
  return nls::MultiByteToWideChar(code_page, 0, reinterpret_cast<const char*>(bytes), length, units,
                                  2);
}

// A lead takes the 'A' as its trail and the two bytes read as one unit; any other byte leaves 'A'
// to itself, which gives two.
bool IsLeadIn(nls::UINT code_page, unsigned char byte) {
  const unsigned char pair[2] = {byte, 'A'};
  char16_t units[2];
  return byte != 0 && Read(code_page, pair, 2, units) == 1;
}

// Best fits are turned off, so a character that could only be written as a lookalike counts as not
// held.
bool Holds(nls::UINT code_page, char16_t unit) {
  char bytes[2];
  nls::BOOL used_default = 0;
  EXPECT_NE(nls::WideCharToMultiByte(code_page, nls::WC_NO_BEST_FIT_CHARS, &unit, 1, bytes, 2,
                                     nullptr, &used_default),
            0);
  return used_default == 0;
}

// A pair has its lead in the high byte, so A4 40 becomes 0xA440. Flags are 0 here, so a best fit
// may be the answer, unlike in Holds.
std::uint16_t Big5BytesOf(char16_t unit) {
  unsigned char bytes[2] = {};
  const int written = nls::WideCharToMultiByte(nls::kBig5CodePage, 0, &unit, 1,
                                               reinterpret_cast<char*>(bytes), 2, nullptr, nullptr);
  return static_cast<std::uint16_t>(written == 1 ? bytes[0] : bytes[0] << 8 | bytes[1]);
}

TEST(CodePageFacts, EqualWhatTheCodePagesSayCharacterByCharacter) {
  const CodePageFacts& facts = CodePageFacts::Get();
  char16_t units[2];
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto single = static_cast<unsigned char>(byte);
    const bool lead = IsLeadIn(nls::kGbkCodePage, single);
    ASSERT_EQ(facts.IsLead(single), lead) << byte;
    ASSERT_EQ(facts.IsBig5Lead(single), IsLeadIn(nls::kBig5CodePage, single)) << byte;
    ASSERT_EQ(Read(nls::kGbkCodePage, &single, 1, units), 1);
    // The default unit marks a byte that reads as nothing, except for 0x3F, which is the question
    // mark itself and valid.
    const bool valid = !lead && (units[0] != kDefaultUnit || byte == kDefaultUnit);
    ASSERT_EQ(facts.SingleIsValid(single), valid) << byte;
    ASSERT_EQ(facts.SingleStandIn(single),
              valid ? (Holds(nls::kBig5CodePage, units[0]) ? 0 : Big5BytesOf(units[0]))
                    : CodePageFacts::kInvalid)
        << byte;
    if (!lead) continue;
    for (unsigned trail = 1; trail < 256; ++trail) {
      const unsigned char pair[2] = {single, static_cast<unsigned char>(trail)};
      const int read = Read(nls::kGbkCodePage, pair, 2, units);
      ASSERT_NE(read, 0);
      // Two units mean that the trail was read apart from the lead. No exception for a real
      // question mark is needed, since that is a single byte.
      const bool pair_valid = read == 1 && units[0] != kDefaultUnit;
      ASSERT_EQ(facts.PairIsValid(pair[0], pair[1]), pair_valid) << byte << " " << trail;
      const std::uint16_t stand_in =
          !pair_valid ? CodePageFacts::kInvalid
                      : (Holds(nls::kBig5CodePage, units[0]) ? 0 : Big5BytesOf(units[0]));
      ASSERT_EQ(facts.PairStandIn(pair[0], pair[1]), stand_in) << byte << " " << trail;
    }
  }
  // The counter is wider than char16_t, which would wrap to 0 after 65535 and never end the loop.
  for (unsigned u = 0; u < 65536; ++u) {
    const auto unit = static_cast<char16_t>(u);
    const bool big5_holds = Holds(nls::kBig5CodePage, unit);
    ASSERT_EQ(facts.GbkHolds(unit), Holds(nls::kGbkCodePage, unit)) << u;
    ASSERT_EQ(facts.Big5Holds(unit), big5_holds) << u;
    ASSERT_EQ(facts.Big5StandIn(unit), big5_holds ? 0 : Big5BytesOf(unit)) << u;
  }
}

}  // namespace
}  // namespace s2big5
