// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 936 text as s2big5 reads it: a lead byte takes the next byte as
// its trail unless the text ends there or that byte is an ASCII byte with which
// it forms no character; such a lead is a character of its own, replaced alone,
// and the ASCII byte (a line end, a digit) reads as itself. (The code page
// layer, like Windows, would take the ASCII byte with the lead.)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "code_page_facts.h"
#include "piece_types.h"

namespace s2big5 {

// Whether lead byte `lead` takes `next` as its trail.
inline bool TakesAsTrail(unsigned char lead, unsigned char next, const CodePageFacts& facts) {
  return next >= 0x80 || facts.PairIsValid(lead, next);
}

// The bytes of `text` that do not read as a character of code page 936: a
// pair that is none (both bytes, the trail too), a lead on its own, a byte
// that the code page lacks.
InvalidBytes FindInvalidGbk(std::string_view text, const CodePageFacts& facts);

// The leads of `text` that do not take the next byte as their trail, though
// the text goes on. Where there are any, `out` becomes `text` with a '?' for
// each (what the code page writes for a lead on its own), so that the code
// page layer reads it as s2big5 does; otherwise `out` is left alone.
InvalidBytes ReplaceLoneLeads(std::string_view text, std::string& out, const CodePageFacts& facts);

// The number of characters in `text`, and the offset of character `index`
// (the text's size when it has no more).
std::size_t CountGbkCharacters(std::string_view text, const CodePageFacts& facts);
std::size_t GbkOffsetOfCharacter(std::string_view text, std::size_t index,
                                 const CodePageFacts& facts);

// Where a piece of `text` may end; a lead byte at the end waits for its trail.
CutPoints GbkCutPoints(std::string_view text, const CodePageFacts& facts);

}  // namespace s2big5
