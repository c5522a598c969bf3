// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 950 (Big5) text straight to UTF-8 in one pass over one table: the
// bytes that MultiByteToWideChar(950, 0) followed by
// WideCharToMultiByte(CP_UTF8, 0) write, without the UTF-16 text between
// them. The table is read from the code page layer itself, a character at a
// time, so it says what the two calls do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "code_page_text.h"
#include "nls/built_at_first_use.h"

namespace s2big5 {

class Big5ToUtf8 {
 public:
  // The table, built on first use (thread-safe); null when the code pages
  // cannot be read now (the next call tries again), or when code page 950
  // does not read character by character as the table assumes. Throws
  // std::bad_alloc.
  // Get(false) builds none: null until a call has built it.
  static const Big5ToUtf8* Get(bool build = true);

  // The room Convert needs for `most` bytes: it reads at most one more, no
  // byte gives more than three, and each step stores one more than it keeps.
  static constexpr std::size_t CapacityFor(std::size_t most) { return 3 * (most + 1) + 1; }

  // Writes the UTF-8 form of whole characters of big5[0, size), from its
  // start until at least `most` bytes (or all) are read, to `out`, which has
  // room for CapacityFor(most) bytes; returns how many bytes it read, and
  // `written` how many it wrote. Returns 0, with the last error set, when
  // code page 950 or UTF-8 cannot be used at the moment, as the two calls
  // would then fail.
  std::size_t Convert(const char* big5, std::size_t size, std::size_t most, char* out,
                      std::size_t& written) const;

  // What the table holds: the lead bytes, the UTF-8 of a byte read on its own
  // and of a lead byte with a trail (not NUL).
  bool IsLead(unsigned char byte) const { return lead_[byte] != 0; }
  const UnitBytes& Single(unsigned char byte) const { return singles_[byte]; }
  const UnitBytes& Pair(unsigned char lead, unsigned char trail) const {
    return pairs_[static_cast<std::size_t>(lead) << 8 | trail];
  }

 private:
  friend class nls::BuiltAtFirstUse<Big5ToUtf8>;
  Big5ToUtf8() = default;
  // False when a code page cannot be read; the last error tells why.
  bool Build();

  std::uint8_t lead_[256] = {};   // 1 for a lead byte
  UnitBytes singles_[256] = {};   // a byte read on its own, a lead byte too
  std::vector<UnitBytes> pairs_;  // by lead << 8 | trail
  bool usable_ = false;
};

}  // namespace s2big5
