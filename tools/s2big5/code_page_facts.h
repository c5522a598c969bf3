// SPDX-License-Identifier: GPL-3.0-or-later
// What the code pages hold, read once from our code page layer itself, so
// that what s2big5 reports as lost is exactly what the conversion replaces.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

namespace s2big5 {

class CodePageFacts {
 public:
  // Built on first use; throws std::bad_alloc (also where the code page layer
  // runs out of memory), or CodePageUnavailable when code page 936 or 950
  // cannot be used.
  static const CodePageFacts& Get();

  // Code page 936: a byte that takes the next one as its trail.
  bool IsLead(unsigned char byte) const { return lead_[byte]; }
  // A byte that is not a lead and reads as a character of its own.
  bool SingleIsValid(unsigned char byte) const { return valid_single_[byte]; }
  // A lead and the byte after it read as a character of the code page.
  bool PairIsValid(unsigned char lead, unsigned char trail) const {
    return valid_pair_[static_cast<unsigned>(lead) << 8 | trail];
  }
  // Written in code page 936 or 950 as itself, not as a best fit or the
  // default character.
  bool GbkHolds(char16_t unit) const { return gbk_holds_[unit]; }
  bool Big5Holds(char16_t unit) const { return big5_holds_[unit]; }
  // For a unit that Big5 lacks, the bytes it writes instead with flags 0 (a
  // best fit's or the default character's; two: lead << 8 | trail); 0 for
  // one it holds (no text without NUL has the bytes 0).
  std::uint16_t Big5StandIn(char16_t unit) const { return big5_stand_in_[unit]; }
  bool IsBig5Lead(unsigned char byte) const { return big5_lead_[byte] != 0; }

  // For a character of code page 936, its Big5StandIn; kInvalid for bytes
  // that the code page cannot read (a pair that is none, a lead on its own,
  // a byte it lacks).
  static constexpr std::uint16_t kInvalid = 0xFFFF;  // no Big5 character has these bytes
  std::uint16_t PairStandIn(unsigned char lead, unsigned char trail) const {
    return pair_stand_in_[static_cast<unsigned>(lead) << 8 | trail];
  }
  std::uint16_t SingleStandIn(unsigned char byte) const { return single_stand_in_[byte]; }

 private:
  CodePageFacts();

  std::bitset<256> lead_, valid_single_;
  // Plain tables where the conversion's loop reads them for every character.
  std::vector<unsigned char> big5_lead_;
  std::bitset<65536> valid_pair_, gbk_holds_, big5_holds_;
  std::vector<std::uint16_t> big5_stand_in_, pair_stand_in_, single_stand_in_;
};

struct CodePageUnavailable {};

}  // namespace s2big5
