// SPDX-License-Identifier: GPL-3.0-or-later
// Converts a text piece by piece (see PieceReader), from GBK or UTF-8 to Big5
// or UTF-8, and keeps count of what the conversion had to replace: bytes not
// valid in the input's encoding, characters that code page 936 lacks (UTF-8
// input passes through it), characters that Big5 lacks.
//
// A piece takes one way, each step handing its result to the next: decode
// (InputDecoder), convert and count what was lost (Big5Converter), write the
// output's encoding (Utf8Output for UTF-8; Utf8Converter does both steps in
// one where it can), place the findings within the piece (Place); then, in the input's order, add
// them up (ReplacementTally). The steps up to the placing need nothing of the pieces before, so
// pieces may go through them on several threads (ConvertPieces).
#pragma once

#include <string>
#include <string_view>

#include "big5_conversion.h"
#include "code_page_text.h"
#include "encoding.h"
#include "input_decoding.h"
#include "replacement_tally.h"
#include "utf8_conversion.h"
#include "utf8_output.h"
#include "utf8_route.h"

namespace s2big5 {

// Drops the byte order mark that Windows editors begin UTF-8 files with from
// the text's first piece: it is no text.
std::string_view WithoutByteOrderMark(std::string_view first_piece, Encoding from);

// The steps of a piece up to its placing; one for each thread.
class PieceConverter {
 public:
  PieceConverter(Encoding from, Encoding to, Utf8Route route = Utf8Route::kTables)
      : from_(from), to_(to), route_(route), decoder_(from, route), utf8_(route) {}
  // Appends the conversion of `piece` to `out`, and places what it replaced
  // for the kinds in `open`. Throws std::bad_alloc and ConversionFailure.
  void Convert(std::string_view piece, unsigned open, std::string& out, PiecePlaces& places);

 private:
  void ConvertSegment(std::string_view segment, std::size_t base, unsigned open, std::string& out,
                      PieceFindings& found);

  Encoding from_, to_;
  Utf8Route route_;
  InputDecoder decoder_;
  Big5Converter big5_;
  Utf8Converter to_utf8_;
  Utf8Output utf8_;
};

}  // namespace s2big5
