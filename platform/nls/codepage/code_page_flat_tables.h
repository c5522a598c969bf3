// SPDX-License-Identifier: GPL-3.0-or-later
// One-level forms of a code page's tables, derived on first use, for the loops
// over long texts: one load per unit instead of a chain of two.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "nls/codepage/code_page_table.h"

namespace nls::detail {

// The bytes a unit writes, in output order; `second` is 0 for a single byte
// (no trail byte is NUL), so both may be stored at once and the output
// advanced by 1 + (second != 0).
struct EncodedUnit {
  unsigned char first;
  unsigned char second;

  // 1 + (second != 0), written so that the compiler does not turn it into a
  // branch, which text mixing one- and two-byte characters would mispredict.
  std::size_t Length() const {
    if constexpr (std::endian::native == std::endian::little) {
      // Both bytes in one register: `second` is its high byte.
      std::uint16_t both;
      std::memcpy(&both, this, sizeof both);
      return 1u + ((both + 0xFF00u) >> 16);
    }
    return 1u + ((second + 0xFFu) >> 8);
  }
};

struct FlatEncoding {
  const EncodedUnit* units;  // [65536], indexed by the unit
  // Every unit below 0x80 writes itself as one byte, so that a block of such
  // units may be narrowed without the table.
  bool ascii_as_is;
  // [65536], 1 where the unit writes two bytes, else 0: for sizing, half the
  // size of `units`, so that its Chinese part stays in the first-level cache,
  // and one load and add per unit.
  const std::uint8_t* second_byte;
};

// Null if some two-byte entry ends in NUL and so would not tell its length
// (none of our tables has one).
const FlatEncoding* FlatEncodeTable(const CodePageTable& table);

// For a double-byte code page, [65536]: at a byte below 256, what that byte
// reads as on its own; at lead | trail << 8 (trail not NUL, so never below
// 256), what the pair reads as. Null for a single-byte code page.
const char16_t* FlatReadTable(const CodePageTable& table);

}  // namespace nls::detail
