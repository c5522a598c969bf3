// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled-in form of a code page table (generated from data/codepages/).
#pragma once

#include <cstdint>

#include "nls/nls.h"

namespace nls::detail {

struct CodePageTable {
  UINT code_page;
  // Byte or bytes (high byte first) written for a unit the code page lacks.
  std::uint16_t default_char;
  // The unit that default_char reads as; a unit that maps to default_char is
  // not counted as a default unless it is not this one.
  char16_t default_char_unicode;
  // Bytes and units below 0x80 are ASCII both ways, and no lead byte is among them.
  bool ascii_is_identity;
  // Every byte read on its own: single-byte characters, and what a lead byte
  // reads as when no trail byte follows.
  const char16_t* single;  // [256]
  // 0 for a byte that is no lead byte, else 1 + its row in double_rows.
  const std::uint8_t* lead_row;  // [256], null for single-byte code pages
  const char16_t* double_rows;   // [rows][256], indexed by the trail byte
  // Writing: the page of the unit's high byte, then the unit's low byte.
  // Values above 0xFF are two bytes, high byte first.
  const std::uint8_t* encode_page;    // [256]
  const std::uint16_t* encode_pages;  // [pages][256]

  bool IsDoubleByte() const { return lead_row != nullptr; }
  bool IsLeadByte(unsigned char byte) const { return lead_row != nullptr && lead_row[byte] != 0; }
  char16_t DecodePair(unsigned char lead, unsigned char trail) const {
    return double_rows[(static_cast<unsigned>(lead_row[lead]) - 1u) * 256u + trail];
  }
  std::uint16_t Encode(char16_t unit) const {
    return encode_pages[static_cast<unsigned>(encode_page[unit >> 8]) * 256u + (unit & 0xFFu)];
  }
};

// The table of a code page compiled into this build, or null.
const CodePageTable* FindCodePageTable(UINT code_page);

// The table a conversion works with for a code page identifier (CP_ACP and
// CP_THREAD_ACP resolved), or null when this system lacks the code page or a
// test has withdrawn it. Throws std::bad_alloc when memory runs out (or a test
// says it has).
const CodePageTable* TableForConversion(UINT code_page);

// CP_UTF8 has no table (utf8_conversions.h). True when `code_page` is CP_UTF8
// and a test has not withdrawn it; throws std::bad_alloc when a test says
// its conversions are out of memory.
bool IsUtf8ForConversion(UINT code_page);

}  // namespace nls::detail
