// SPDX-License-Identifier: GPL-3.0-or-later
// What the conversion of a code page 936 text replaced: its bytes that the
// code page cannot read, and its characters that Big5 lacks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "piece_types.h"

namespace s2big5 {

struct Big5Losses {
  std::uint64_t count = 0;
  std::size_t first = 0;         // the first one's index among the text's characters
  std::size_t first_offset = 0;  // and its offset in the text
};

struct ConversionScan {
  InvalidBytes invalid;
  Big5Losses lost;
};

// From `gbk` (no NUL in it) and `big5`, SimplifiedToBig5's result for it, in
// one pass over both. Throws ConversionFailure and CodePageUnavailable.
ConversionScan ScanConversion(std::string_view gbk, std::string_view big5);

// The same, plainly: the code page's reading of each character, and the
// mapped text, mapped once more.
ConversionScan ScanConversionPlainly(std::string_view gbk);

}  // namespace s2big5
