// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion step of a piece: code page 936 text to Big5, with what the
// conversion replaced. Most text is mapped and written in Big5 in one pass
// (nls::MapGbkToBig5); the runs where Big5 would replace something take the
// mapping (LCMapStringA) and then one pass from the mapped text straight to
// Big5 that counts what Big5 lacks (nls::GbkToBig5). Both write the bytes that
// SimplifiedToBig5's decoding and encoding calls write; where they cannot be
// used, SimplifiedToBig5 itself and a scan of its result (ScanConversion) do
// the work.
#pragma once

#include <string_view>

#include "conversion_scan.h"
#include "scratch.h"

namespace s2big5 {

class Big5Converter {
 public:
  // The Big5 form of `gbk` (not empty, no NUL in it), held here until the
  // next call; `scan` says what was replaced, with the index of the first
  // character lost where `first_lost_wanted` (lost.first_offset is left 0: the
  // caller finds it where it needs it). Throws ConversionFailure and
  // std::bad_alloc.
  std::string_view Convert(std::string_view gbk, bool first_lost_wanted, ConversionScan& scan);

 private:
  std::string_view ConvertInThreePasses(std::string_view gbk, ConversionScan& scan);

  Scratch<char> mapped_, big5_;
  std::string three_passes_;
};

}  // namespace s2big5
