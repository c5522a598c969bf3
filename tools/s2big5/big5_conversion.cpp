// SPDX-License-Identifier: GPL-3.0-or-later
#include "big5_conversion.h"

#include <string>

#include "SimplifiedToBig5.h"
#include "code_page_text.h"
#include "conversion_in_turns.h"
#include "nls/ascii_runs.h"
#include "nls/transcode/gbk_to_big5.h"
#include "nls/transcode/map_gbk_to_big5.h"

namespace s2big5 {

// Converts one piece of code page 936 text to Big5 and reports in scan what was replaced. When the
// one-pass converter is available, ConvertInTurns drives two callbacks that append to the same
// buffer, one for plainly mappable runs and one for already mapped text; otherwise the three-pass
// fallback does the whole piece. The returned view points into a member buffer.
std::string_view Big5Converter::Convert(std::string_view gbk, bool first_lost_wanted,
                                        ConversionScan& scan) {
  scan = {};
  const nls::GbkToBig5* const one_pass = nls::GbkToBig5::Get();
  if (one_pass == nullptr) return ConvertInThreePasses(gbk, scan);
  // Each part writes at most twice its size: the room for the whole holds them all.
  char* const big5 = big5_.Get(nls::GbkToBig5::CapacityFor(gbk.size()));
  std::size_t written = 0;
  ConvertInTurns(
      gbk, first_lost_wanted, mapped_, scan,
      [&](std::size_t at) {
        const nls::MappedPlainly fast =
            nls::MapGbkToBig5(gbk.data() + at, gbk.size() - at, big5 + written, *one_pass);
        // Both callbacks advance this shared offset, so the parts lie end to end: after parts of
        // 10 and 4 bytes the next starts at 14.
        written += fast.written;
        return fast;
      },
      [&](std::string_view mapped, bool) {
        std::size_t part_written = 0;
        nls::GbkToBig5Replaced replaced;
        if (!one_pass->Convert(mapped.data(), mapped.size(), big5 + written, part_written,
                               replaced)) {
          FailConversion();
        }
        written += part_written;
        return PartReplaced{replaced.invalid_bytes != 0, replaced.lost,
                            replaced.first_lost_character};
      });
  return {big5, written};
}

std::string_view Big5Converter::ConvertInThreePasses(std::string_view gbk, ConversionScan& scan) {
  SimplifiedToBig5(gbk, three_passes_);
  // Every character gives at least one byte: an empty result is a pass that failed.
  if (three_passes_.empty()) FailConversion();
  // ASCII text has nothing to replace, so scan keeps the empty state that Convert gave it.
  if (!nls::IsAscii(gbk)) scan = ScanConversion(gbk, three_passes_);
  scan.lost.first_offset = 0;
  return three_passes_;
}

}  // namespace s2big5
