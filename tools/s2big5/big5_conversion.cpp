// SPDX-License-Identifier: GPL-3.0-or-later
#include "big5_conversion.h"

#include <string>

#include "SimplifiedToBig5.h"
#include "code_page_facts.h"
#include "code_page_text.h"
#include "gbk_text.h"
#include "nls/ascii_runs.h"
#include "nls/nls.h"
#include "nls/transcode/gbk_to_big5.h"
#include "nls/transcode/map_gbk_to_big5.h"

namespace s2big5 {

std::string_view Big5Converter::Convert(std::string_view gbk, bool first_lost_wanted,
                                        ConversionScan& scan) {
  scan = {};
  const nls::GbkToBig5* const one_pass = nls::GbkToBig5::Get();
  if (one_pass == nullptr) return ConvertInThreePasses(gbk, scan);
  // Each part writes at most twice its size: the room for the whole holds them all.
  char* const big5 = big5_.Get(nls::GbkToBig5::CapacityFor(gbk.size()));
  std::size_t written = 0;
  bool invalid = false;
  for (std::size_t at = 0; at < gbk.size();) {
    // Most text maps to characters that Big5 writes as themselves, in one pass;
    // a run of pairs where that fails takes the mapping and the one pass after it.
    const nls::MappedPlainly fast =
        nls::MapGbkToBig5(gbk.data() + at, gbk.size() - at, big5 + written, *one_pass);
    written += fast.written;
    if (fast.plain == gbk.size() - at) break;
    const std::size_t part_at = at + fast.plain;
    // No scratch is cleared, as each pass writes what the next reads.
    const std::string_view mapped =
        MapToTraditional(gbk.substr(part_at, fast.resume - fast.plain), mapped_);
    std::size_t part_written = 0;
    nls::GbkToBig5Replaced replaced;
    if (!one_pass->Convert(mapped.data(), mapped.size(), big5 + written, part_written, replaced)) {
      FailConversion();
    }
    invalid = invalid || replaced.invalid_bytes != 0;
    if (replaced.lost != 0 && scan.lost.count == 0 && first_lost_wanted) {
      scan.lost.first = CountGbkCharacters(gbk.substr(0, part_at), CodePageFacts::Get()) +
                        replaced.first_lost_character;
    }
    scan.lost.count += replaced.lost;
    written += part_written;
    at += fast.resume;
  }
  if (invalid) {
    // The mapping passes what the code page cannot read as it is; found in the
    // source, its offsets are the input's.
    scan.invalid = FindInvalidGbk(gbk, CodePageFacts::Get());
  }
  return {big5, written};
}

std::string_view Big5Converter::ConvertInThreePasses(std::string_view gbk, ConversionScan& scan) {
  SimplifiedToBig5(gbk, three_passes_);
  // Every character gives at least one byte: an empty result is a pass that failed.
  if (three_passes_.empty()) FailConversion();
  if (!nls::IsAscii(gbk)) scan = ScanConversion(gbk, three_passes_);
  scan.lost.first_offset = 0;
  return three_passes_;
}

}  // namespace s2big5
