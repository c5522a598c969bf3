// SPDX-License-Identifier: GPL-3.0-or-later
// The first step of a piece's conversion: the input, GBK or UTF-8, as the
// code page 936 text that the mapping takes, and what reading it replaced.
// UTF-8 goes there in one table pass (Utf8ToGbk) where the table could be
// read, else, or when asked to, through UTF-16 and the code page layer.
#pragma once

#include <string>
#include <string_view>

#include "encoding.h"
#include "piece_findings.h"
#include "scratch.h"
#include "utf8_route.h"

namespace s2big5 {

class InputDecoder {
 public:
  explicit InputDecoder(Encoding from, Utf8Route route = Utf8Route::kTables)
      : from_(from), route_(route) {}
  // The code page 936 form of `segment` (not empty, no NUL in it): `segment`
  // itself, or text held here until the next call. Adds to `found` what was
  // replaced, at offsets in `segment` from `base`: bytes not valid in the
  // input's encoding, characters that code page 936 lacks. Throws
  // ConversionFailure and std::bad_alloc.
  std::string_view Decode(std::string_view segment, std::size_t base, PieceFindings& found);

 private:
  std::string_view FromUtf8(std::string_view segment, std::size_t base, PieceFindings& found);
  std::string_view FromUtf8ThroughUnits(std::string_view segment, std::size_t base,
                                        PieceFindings& found);

  Encoding from_;
  Utf8Route route_;
  std::string gbk_;
  Scratch<char> from_table_;
  Scratch<char16_t> units_;
};

}  // namespace s2big5
