// SPDX-License-Identifier: GPL-3.0-or-later
#include "input_decoding.h"

#include "code_page_facts.h"
#include "code_page_text.h"
#include "gbk_text.h"
#include "nls/ascii_runs.h"
#include "nls/nls.h"
#include "utf8_text.h"
#include "utf8_to_gbk.h"

namespace s2big5 {

// Brings a segment to code page 936 by one of three ways: GBK has its lone lead bytes replaced,
// UTF-8 goes through the table, or through UTF-16 units where there is no table. Each way adds
// what it replaced to the findings, shifted by base. The result may view gbk_ or from_table_,
// which later calls write again, so threads must not share a decoder.
std::string_view InputDecoder::Decode(std::string_view segment, std::size_t base,
                                      PieceFindings& found) {
  if (from_ == Encoding::kUtf8) return FromUtf8(segment, base, found);
  // Of the same length as the segment: its offsets hold.
  const InvalidBytes lone = ReplaceLoneLeads(segment, gbk_, CodePageFacts::Get());
  // Without lone leads, first may be npos and the sum wraps; Add returns on a count of 0 before it
  // looks at the offset.
  found.invalid.Add(lone.count, base + lone.first);
  return lone.count == 0 ? segment : std::string_view(gbk_);
}

std::string_view InputDecoder::FromUtf8(std::string_view segment, std::size_t base,
                                        PieceFindings& found) {
  const Utf8ToGbk* const table = route_ == Utf8Route::kTables
                                     ? Utf8ToGbk::Get(segment.size() >= kTablesWorthBuilding)
                                     : nullptr;
  if (table == nullptr) return FromUtf8ThroughUnits(segment, base, found);
  char* const gbk = from_table_.Get(Utf8ToGbk::CapacityFor(segment.size()));
  std::size_t written = 0;
  Utf8ToGbkFound replaced;
  if (!table->Convert(segment, gbk, written, replaced)) FailConversion();
  found.invalid.Add(replaced.invalid.count, base + replaced.invalid.first);
  found.not_in_gbk.Add(replaced.lacking, base + replaced.first_lacking);
  return {gbk, written};
}

std::string_view InputDecoder::FromUtf8ThroughUnits(std::string_view segment, std::size_t base,
                                                    PieceFindings& found) {
  // Ill-formed input is rare: only where the strict reading fails are its
  // parts looked for, and the text read again as the plain reading does.
  int read = WidenInto(nls::CP_UTF8, nls::MB_ERR_INVALID_CHARS, segment, units_);
  // After any other error read stays 0, and the conversion fails below.
  if (read == 0 && nls::GetLastError() == nls::ERROR_NO_UNICODE_TRANSLATION) {
    const InvalidBytes invalid = FindInvalidUtf8(segment);
    found.invalid.Add(invalid.count, base + invalid.first);
    read = WidenInto(nls::CP_UTF8, 0, segment, units_);
  }
  if (read == 0) FailConversion();
  const std::u16string_view units(units_.data(), static_cast<std::size_t>(read));
  // Code page 936 holds all of ASCII, so such a segment needs no search.
  if (!nls::IsAscii(segment)) {
    const CodePageFacts& facts = CodePageFacts::Get();
    // U+FFFD stands for invalid bytes, already counted; a pair of surrogates
    // is one character.
    std::uint64_t lacking = 0;
    std::size_t first = std::u16string_view::npos;
    for (std::size_t i = 0; i < units.size(); ++i) {
      const char16_t unit = units[i];
      // A pair counts by its high half: U+4E2D U+1F600 gives the units 4E2D D83D DE00, so lacking
      // ends at 1 and first at 1, which is byte 3 of the segment.
      if (facts.GbkHolds(unit) || unit == u'\uFFFD' || (unit >= 0xDC00 && unit <= 0xDFFF)) {
        continue;
      }
      if (lacking++ == 0) first = i;
    }
    if (lacking != 0) found.not_in_gbk.Add(lacking, base + Utf8OffsetOfUnit(segment, first));
  }
  gbk_.clear();
  AppendNarrowed(nls::kGbkCodePage, units, gbk_);
  return gbk_;
}

}  // namespace s2big5
