// SPDX-License-Identifier: GPL-3.0-or-later
// The first step of a piece's conversion: the input, GBK or UTF-8, as the
// code page 936 text that the mapping takes, and what reading it replaced.
#pragma once

#include <string>
#include <string_view>

#include "encoding.h"
#include "piece_findings.h"
#include "scratch.h"

namespace s2big5 {

class InputDecoder {
 public:
  explicit InputDecoder(Encoding from) : from_(from) {}
  // The code page 936 form of `segment` (not empty, no NUL in it): `segment`
  // itself, or text held here until the next call. Adds to `found` what was
  // replaced, at offsets in `segment` from `base`: bytes not valid in the
  // input's encoding, characters that code page 936 lacks. Throws
  // ConversionFailure and std::bad_alloc.
  std::string_view Decode(std::string_view segment, std::size_t base, PieceFindings& found);

 private:
  std::string_view FromUtf8(std::string_view segment, std::size_t base, PieceFindings& found);

  Encoding from_;
  std::string gbk_;
  Scratch<char16_t> units_;
};

}  // namespace s2big5
