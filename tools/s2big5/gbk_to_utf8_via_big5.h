// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 936 text straight to the UTF-8 form of its Big5 conversion, in
// one pass over one table: the bytes that nls::GbkToBig5 followed by
// Big5ToUtf8 write, without the Big5 text between them, with GbkToBig5's
// count of what Big5 lacks. The table is read from those two, a character at
// a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "nls/built_at_first_use.h"

namespace s2big5 {

struct GbkToUtf8Replaced {
  bool invalid = false;        // bytes that code page 936 cannot read
  std::uint64_t lost = 0;      // characters that code page 950 lacks
  std::size_t first_lost = 0;  // the offset of the first, when there is one
};

class GbkToUtf8ViaBig5 {
 public:
  // The table, built on first use (thread-safe); null when either table it
  // is read from cannot be had now (the next call tries again), or when the
  // Big5 of some character would not be read back as that character alone.
  // Throws std::bad_alloc.
  // Get(false) builds none: null until a call has built it.
  static const GbkToUtf8ViaBig5* Get(bool build = true);

  // The room Convert needs for `most` bytes, as Big5ToUtf8::CapacityFor.
  static constexpr std::size_t CapacityFor(std::size_t most) { return 3 * (most + 1) + 1; }

  // Writes the UTF-8 of whole characters of gbk[at, gbk.size()), from `at`
  // until at least `most` bytes (or all) are read, to `out`, which has room
  // for CapacityFor(most) bytes; returns where it stopped, and `written` how
  // many bytes it wrote. Adds to `replaced` what it replaced, at offsets in
  // `gbk`. Returns 0, with the last error set, when code page 936, 950 or
  // UTF-8 cannot be used at the moment, as the calls would then fail.
  std::size_t Convert(std::string_view gbk, std::size_t at, std::size_t most, char* out,
                      std::size_t& written, GbkToUtf8Replaced& replaced) const;

  // The index among the characters of `gbk` of the one at `offset`.
  static std::size_t CharactersBefore(std::string_view gbk, std::size_t offset);

 private:
  // The UTF-8 bytes, the first (size_and_replaced & 3) of them, and what was
  // replaced (kInvalid, kLost or 0) in the bits above.
  struct Entry {
    char bytes[3];
    std::uint8_t size_and_replaced;
  };

 public:
  // The pairs whose UTF-8 is three bytes, as Chinese characters' is, for a
  // pass that writes it as it maps (nls::MapGbkPlainly).
  class PlainPairs {
   public:
    static constexpr std::size_t kPairBytes = 3;
    // Writes three bytes for the pair lead << 8 | trail (lead 81..FE, trail
    // not NUL), and returns 0 when Convert writes just those for it and
    // replaces nothing; else something else, and the bytes are no result.
    unsigned Write(std::uint16_t code, char* out) const {
      const Entry entry = pairs_[code];
      std::memcpy(out, entry.bytes, 3);
      return entry.size_and_replaced ^ 3u;
    }

   private:
    friend class GbkToUtf8ViaBig5;
    explicit PlainPairs(const Entry* pairs) : pairs_(pairs) {}
    const Entry* pairs_;
  };
  PlainPairs plain_pairs() const { return PlainPairs(pairs_.data()); }
  // The room that a pass writing plain pairs needs for `size` bytes: three
  // for every two bytes, one for each byte besides.
  static constexpr std::size_t PlainCapacityFor(std::size_t size) { return size + size / 2 + 1; }

 private:
  friend class nls::BuiltAtFirstUse<GbkToUtf8ViaBig5>;
  static constexpr std::uint8_t kInvalid = 1 << 2;
  static constexpr std::uint8_t kLost = 2 << 2;

  GbkToUtf8ViaBig5() = default;
  // False when a table it is read from cannot be had.
  bool Build();

  Entry singles_[256] = {};   // a byte read on its own, a lead byte too
  std::vector<Entry> pairs_;  // by lead << 8 | trail
  bool usable_ = false;
};

}  // namespace s2big5
