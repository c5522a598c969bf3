// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_converter.h"

#include "code_page_facts.h"
#include "gbk_text.h"
#include "nls/ascii_runs.h"
#include "nls/nls.h"
#include "utf8_text.h"

namespace s2big5 {

std::string_view WithoutByteOrderMark(std::string_view first_piece, Encoding from) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (from == Encoding::kUtf8 && first_piece.starts_with(kByteOrderMark)) {
    first_piece.remove_prefix(kByteOrderMark.size());
  }
  return first_piece;
}

void PieceConverter::Convert(std::string_view piece, unsigned open, std::string& out,
                             PiecePlaces& places) {
  PieceFindings found;
  // A NUL is data: it is written through, and the text on each side of it is
  // converted as the conversion converts a text up to its NUL.
  for (std::size_t start = 0;;) {
    const std::size_t nul = piece.find('\0', start);
    const std::size_t end = nul == std::string_view::npos ? piece.size() : nul;
    if (end != start) ConvertSegment(piece.substr(start, end - start), start, open, out, found);
    if (nul == std::string_view::npos) break;
    out.push_back('\0');
    start = nul + 1;
  }
  places = Place(piece, found, from_, open);
}

void PieceConverter::ConvertSegment(std::string_view segment, std::size_t base, unsigned open,
                                    std::string& out, PieceFindings& found) {
  const std::string_view gbk = decoder_.Decode(segment, base, found);
  // Where the first loss lies is looked for only while one is still wanted.
  const bool first_lost_wanted = (open & kOpenNotInBig5) != 0 && found.not_in_big5.count == 0;
  ConversionScan scan;
  const bool in_utf8 = to_ == Encoding::kUtf8 && route_ == Utf8Route::kTables &&
                       to_utf8_.Convert(gbk, first_lost_wanted, scan, out);
  const std::string_view big5 =
      in_utf8 ? std::string_view() : big5_.Convert(gbk, first_lost_wanted, scan);
  // (Text from UTF-8 was written by the code page itself: it has no invalid bytes.)
  found.invalid.Add(scan.invalid.count, base + scan.invalid.first);
  if (scan.lost.count != 0 && first_lost_wanted) {
    // Each character of the code page 936 text is one UTF-16 unit of the input.
    const std::size_t offset =
        from_ == Encoding::kGbk ? GbkOffsetOfCharacter(gbk, scan.lost.first, CodePageFacts::Get())
                                : Utf8OffsetOfUnit(segment, scan.lost.first);
    found.not_in_big5.Add(scan.lost.count, base + offset);
  } else {
    found.not_in_big5.Add(scan.lost.count, found.not_in_big5.first);
  }
  if (in_utf8) return;
  if (to_ == Encoding::kBig5) {
    out += big5;
    return;
  }
  utf8_.Append(big5, out);
}

}  // namespace s2big5
