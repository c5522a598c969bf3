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

namespace s2big5 {

std::string_view Big5Converter::Convert(std::string_view gbk, ConversionScan& scan) {
  scan = {};
  const nls::GbkToBig5* const one_pass = nls::GbkToBig5::Get();
  if (one_pass == nullptr) return ConvertInThreePasses(gbk, scan);
  // No scratch is cleared, as each pass writes what the next reads.
  const std::string_view mapped = MapToTraditional(gbk, mapped_);
  char* const big5 = big5_.Get(nls::GbkToBig5::CapacityFor(mapped.size()));
  std::size_t written = 0;
  nls::GbkToBig5Replaced replaced;
  if (!one_pass->Convert(mapped.data(), mapped.size(), big5, written, replaced)) FailConversion();
  if (replaced.invalid_bytes != 0) {
    // The mapping passes what the code page cannot read as it is; found in the
    // source, its offsets are the input's.
    scan.invalid = FindInvalidGbk(gbk, CodePageFacts::Get());
  }
  scan.lost.count = replaced.lost;
  scan.lost.first = replaced.first_lost_character;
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
