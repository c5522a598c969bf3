// SPDX-License-Identifier: GPL-3.0-or-later
// Text in a code page through our code page layer, for s2big5.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nls/nls.h"
#include "scratch.h"

namespace s2big5 {

// A conversion pass that failed without raising an error of its own: the
// code pages unavailable, or memory short where the layer reports it so.
struct ConversionFailure {
  bool out_of_memory;
};

// Throws ConversionFailure, telling from the last error whether memory ran out.
[[noreturn]] void FailConversion();

// Whether `code_page` can read bytes, or write units, at the moment: false,
// with the layer's last error, where a call would fail (the code page not
// there, memory short). A table that stands for the calls asks first, so that
// it fails where they would.
bool CodePageReads(nls::UINT code_page);
bool CodePageWrites(nls::UINT code_page);

// `text` (not empty) read in `code_page` (with `flags`) into `units`; the
// number of units, or 0 where the layer failed (its last error says why).
int WidenInto(nls::UINT code_page, nls::DWORD flags, std::string_view text,
              Scratch<char16_t>& units);

// Appends `units` written in `code_page` with flags 0 to `out`. Throws
// ConversionFailure.
void AppendNarrowed(nls::UINT code_page, std::u16string_view units, std::string& out);

// `gbk` (code page 936) mapped into Traditional characters (LCMapStringA),
// in `mapped`. The mapping keeps one character for one character, each of one
// or two bytes, so the room is twice the text; it is not cleared, as the call
// writes what is read of it. Throws ConversionFailure, and std::bad_alloc for a
// text too long for one call.
std::string_view MapToTraditional(std::string_view gbk, Scratch<char>& mapped);

// The bytes that `code_page` writes (flags 0) for one UTF-16 unit: at most
// three, the first `size` of `bytes`.
struct UnitBytes {
  char bytes[3];
  std::uint8_t size;
};

enum class UnitsWritten {
  kFailed,       // the layer failed; its last error says why
  kNotOneByOne,  // a unit wrote a NUL or more than three bytes
  kWritten,
};

// What `code_page` writes for each of `units` (none of them NUL) on its own,
// found in one call that writes each unit with a NUL after it. Throws
// std::bad_alloc.
UnitsWritten WriteEachUnit(nls::UINT code_page, std::u16string_view units,
                           std::vector<UnitBytes>& written);

}  // namespace s2big5
