// SPDX-License-Identifier: GPL-3.0-or-later
// The double-byte characters of code page 936 in both directions, read once
// from the code page itself: the Traditional mapping decodes and encodes a
// character at a time, which a table does in one step where a conversion call
// per character would cost far more than the mapping.
#pragma once

#include <cstdint>
#include <vector>

#include "nls/nls.h"

namespace nls::detail {

// The code page that the mapping reads and writes.
inline constexpr UINT kGbk = kGbkCodePage;

class GbkPairs {
 public:
  // Well-formed pairs: a lead byte 81..FE and a trail byte 40..7E or 80..FE.
  static bool IsLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
  static bool IsTrail(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
  }
  // Calls visit(pair) for every well-formed pair (two bytes), in code order.
  template <typename Visit>
  static void ForEachPair(Visit visit) {
    unsigned char pair[2];
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        pair[0] = static_cast<unsigned char>(lead);
        pair[1] = static_cast<unsigned char>(trail);
        if (IsTrail(pair[1])) visit(static_cast<const unsigned char*>(pair));
      }
    }
  }

  // A pair as one code, lead << 8 | trail, and the code as two bytes again.
  static std::uint16_t CodeOf(const unsigned char* pair) {
    return static_cast<std::uint16_t>(pair[0] << 8 | pair[1]);
  }
  static void WriteCode(std::uint16_t code, char* dest) {
    dest[0] = static_cast<char>(code >> 8);
    dest[1] = static_cast<char>(code & 0xFF);
  }

  // The tables, read on first use. Throws CodePageFailure when code page 936
  // cannot be read (the last error tells why), and tries again on the next call.
  static const GbkPairs& Get();

  // The unit a well-formed pair reads as.
  char16_t UnitOf(const unsigned char* pair) const { return unit_of_[CodeOf(pair)]; }
  // The pair (lead << 8 | trail) that writes `unit` and reads back as it; 0
  // when the code page writes the unit as anything else (one byte, a best fit,
  // its default character).
  std::uint16_t PairOf(char16_t unit) const { return pair_of_[unit]; }
  // What a well-formed pair becomes when its unit becomes `target`: the pair
  // that writes the target, unless the code page would write it as anything
  // but itself in two bytes; then the pair stays as it is.
  std::uint16_t Rewritten(const unsigned char* pair, char16_t target) const {
    if (target != UnitOf(pair) && PairOf(target) != 0) return PairOf(target);
    return CodeOf(pair);
  }

 private:
  GbkPairs();

  std::vector<char16_t> unit_of_;       // by lead << 8 | trail
  std::vector<std::uint16_t> pair_of_;  // by unit
};

struct CodePageFailure {};

}  // namespace nls::detail
