// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 936 (GBK) text straight to code page 950 (Big5) in one pass over
// one table, with a count of what the conversion replaces: the bytes that
// MultiByteToWideChar(936, 0) followed by WideCharToMultiByte(950, 0, no
// default character) give, without the UTF-16 text between them. The table is
// read from those two functions themselves, a character at a time, so it says
// what they do on every system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "nls/built_at_first_use.h"

namespace nls {

struct GbkToBig5Replaced {
  // Bytes that code page 936 cannot read: a pair that is none (both of its
  // bytes), a lead byte with no trail (at the end or before a NUL), a byte the
  // code page lacks. Each such piece is a part.
  std::uint64_t invalid_bytes = 0;
  std::uint64_t invalid_parts = 0;
  std::size_t first_invalid = 0;  // the offset of the first, when there is one
  // Characters that code page 950 lacks, written as a best fit or as its
  // default character.
  std::uint64_t lost = 0;
  std::size_t first_lost = 0;            // the offset of the first, when there is one
  std::size_t first_lost_character = 0;  // and its index among the text's characters
};

class GbkToBig5 {
 public:
  // The table, built on first use (thread-safe); null when code page 936 or
  // 950 cannot be read (the last error tells why; the next call tries again),
  // or when they do not convert character by character as the table assumes
  // (nor have the lead bytes 81..FE).
  // Throws std::bad_alloc.
  static const GbkToBig5* Get();

  // The room Convert needs for `size` bytes.
  static constexpr std::size_t CapacityFor(std::size_t size) { return 2 * size; }

  // Writes the Big5 bytes of gbk[0, size) to `out`, which has room for
  // CapacityFor(size) bytes; `written` is how many, and `replaced` what this
  // text had replaced. Returns false, with the last error set, when either code
  // page cannot be used at the moment, as the two calls would then fail.
  bool Convert(const char* gbk, std::size_t size, char* out, std::size_t& written,
               GbkToBig5Replaced& replaced) const;

 private:
  struct Entry {
    char bytes[2];  // what is written, the first `size` of them
    std::uint8_t size;
    std::uint8_t replaced;  // kInvalid, kLost or 0
  };

 public:
  // The pairs alone, for a pass that writes Big5 as it maps: a plain pointer,
  // for loops that write bytes.
  class PlainPairs {
   public:
    static constexpr std::size_t kPairBytes = 2;
    // Writes two bytes for the pair lead << 8 | trail (lead 81..FE, trail not
    // NUL), and returns 0 when Convert writes just those two for it and
    // replaces nothing; else something else, and the bytes are no result.
    unsigned Write(std::uint16_t code, char* out) const {
      const Entry entry = rows_[code - 0x8100u];
      std::memcpy(out, entry.bytes, 2);
      return (entry.size ^ 2u) | entry.replaced;
    }

   private:
    friend class GbkToBig5;
    explicit PlainPairs(const Entry* rows) : rows_(rows) {}
    const Entry* rows_;  // the pairs' rows, from lead byte 81
  };
  PlainPairs plain_pairs() const { return PlainPairs(entries_ + 256); }
  // Whether Convert writes every ASCII byte as itself, replacing nothing.
  bool WritesAsciiAsItself() const { return ascii_is_identity_; }

 private:
  friend class BuiltAtFirstUse<GbkToBig5>;
  static constexpr std::uint8_t kInvalid = 1;
  static constexpr std::uint8_t kLost = 2;

  GbkToBig5() = default;
  // False when a code page cannot be read; the last error tells why.
  bool Build();
  // Counts the replacement of a character at `offset`.
  [[gnu::noinline]] static void Note(const Entry& entry, std::ptrdiff_t offset, unsigned pair,
                                     GbkToBig5Replaced& found);
  std::size_t CharactersBefore(const unsigned char* text, std::size_t offset) const;

  std::uint8_t lead_[256] = {};  // 1 for a lead byte
  // By character: a byte on its own (a lead byte too) by its value, then the
  // pairs, a row of 256 for each lead byte 81..FE.
  Entry entries_[256 + 0x7E * 256] = {};
  bool usable_ = false;  // the code pages convert character by character
  bool ascii_is_identity_ = false;
};

}  // namespace nls
