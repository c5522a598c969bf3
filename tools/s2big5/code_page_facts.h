// SPDX-License-Identifier: GPL-3.0-or-later
// What the code pages hold, read from our code page layer itself, so that
// what s2big5 reports as lost is exactly what the conversion replaces. How
// code page 936 reads bytes is read at the first Get(), in one call for all
// the pairs of each lead byte; how the code pages write each of the 65536
// units, which most runs never ask, only when first asked.
#pragma once

#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace s2big5 {

class CodePageFacts {
 public:
  // Built on first use; throws std::bad_alloc (also where the code page layer
  // runs out of memory), or CodePageUnavailable when code page 936 or 950
  // cannot be used. So may the accessors of what the code pages write, the
  // first time one is called.
  static const CodePageFacts& Get();

  // Code page 936: a byte that takes the next one as its trail.
  bool IsLead(unsigned char byte) const { return lead_[byte]; }
  // A byte that is not a lead and reads as a character of its own.
  bool SingleIsValid(unsigned char byte) const { return valid_single_[byte]; }
  // A lead and the byte after it read as a character of the code page.
  bool PairIsValid(unsigned char lead, unsigned char trail) const {
    return valid_pair_[static_cast<unsigned>(lead) << 8 | trail];
  }
  bool IsBig5Lead(unsigned char byte) const { return big5_lead_[byte] != 0; }
  // The lead bytes are 81..FE, as code page 936 has them, so that a scan may
  // tell them without the table.
  bool LeadsAreHighRange() const { return leads_are_high_range_; }

  // Written in code page 936 or 950 as itself, not as a best fit or the
  // default character.
  bool GbkHolds(char16_t unit) const { return Writing().gbk_holds[unit]; }
  bool Big5Holds(char16_t unit) const { return Writing().big5_holds[unit]; }
  // For a unit that Big5 lacks, the bytes it writes instead with flags 0 (a
  // best fit's or the default character's; two: lead << 8 | trail); 0 for
  // one it holds (no text without NUL has the bytes 0).
  std::uint16_t Big5StandIn(char16_t unit) const { return Writing().big5_stand_in[unit]; }

  // For a character of code page 936, its Big5StandIn; kInvalid for bytes
  // that the code page cannot read (a pair that is none, a lead on its own,
  // a byte it lacks).
  static constexpr std::uint16_t kInvalid = 0xFFFF;  // no Big5 character has these bytes
  std::uint16_t PairStandIn(unsigned char lead, unsigned char trail) const {
    return Writing().pair_stand_in[static_cast<unsigned>(lead) << 8 | trail];
  }
  std::uint16_t SingleStandIn(unsigned char byte) const { return Writing().single_stand_in[byte]; }

 private:
  struct WritingFacts {
    std::bitset<65536> gbk_holds, big5_holds;
    std::vector<std::uint16_t> big5_stand_in, pair_stand_in, single_stand_in;
  };

  CodePageFacts();
  const WritingFacts& Writing() const {
    const WritingFacts* const writing = writing_.load(std::memory_order_acquire);
    return writing != nullptr ? *writing : BuildWriting();
  }
  // Tried again on the next call when it throws.
  const WritingFacts& BuildWriting() const;

  std::bitset<256> lead_, valid_single_;
  // Plain tables where the conversion's loop reads them for every character.
  std::vector<unsigned char> big5_lead_;
  std::bitset<65536> valid_pair_;
  bool leads_are_high_range_ = false;

  mutable std::mutex building_;
  mutable std::unique_ptr<const WritingFacts> writing_owned_;
  mutable std::atomic<const WritingFacts*> writing_{nullptr};
};

struct CodePageUnavailable {};

}  // namespace s2big5
