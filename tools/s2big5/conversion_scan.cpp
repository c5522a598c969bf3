// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion_scan.h"

#include <cstring>
#include <string>

#include "code_page_facts.h"
#include "code_page_text.h"
#include "gbk_text.h"
#include "nls/ascii_runs.h"
#include "nls/nls.h"
#include "scratch.h"

namespace s2big5 {

// Every character that the mapping changes becomes one that Big5 holds, and
// never one that Big5 writes as it writes the original (tests/s2big5 checks
// both on the mapping's tables). So a character is lost exactly where the
// source has one that Big5 lacks and the result has the bytes that Big5
// writes for it: the two texts tell it, without the second mapping of the
// plain reading. ASCII comes through all passes unchanged: eight bytes that
// are ASCII and alike in both are skipped at once.
ConversionScan ScanConversion(std::string_view gbk, std::string_view big5) {
  const CodePageFacts& facts = CodePageFacts::Get();
  const auto* const begin = reinterpret_cast<const unsigned char*>(gbk.data());
  const auto* const end = begin + gbk.size();
  const auto* b = reinterpret_cast<const unsigned char*>(big5.data());
  const auto* const b_end = b + big5.size();
  ConversionScan scan;
  std::size_t index = 0;
  for (const unsigned char* g = begin; g < end;) {
    // The mapping keeps one character for one character, and Big5 writes one
    // for each; should that ever not hold, the plain reading answers.
    if (b >= b_end) return ScanConversionPlainly(gbk);
    if (end - g >= 8 && b_end - b >= 8 && nls::AsciiEight(g) && std::memcmp(g, b, 8) == 0) {
      g += 8;
      b += 8;
      index += 8;
      continue;
    }
    // A lead byte at the end, or before an ASCII byte it forms no character
    // with, reads on its own.
    const bool pair = facts.IsLead(g[0]) && end - g > 1 && TakesAsTrail(g[0], g[1], facts);
    const std::uint16_t stand_in = pair ? facts.PairStandIn(g[0], g[1]) : facts.SingleStandIn(g[0]);
    const bool big5_pair = facts.IsBig5Lead(b[0]) && b_end - b > 1;
    const unsigned written = big5_pair ? static_cast<unsigned>(b[0] << 8 | b[1]) : b[0];
    if (stand_in == CodePageFacts::kInvalid) {
      if (scan.invalid.count == 0) scan.invalid.first = static_cast<std::size_t>(g - begin);
      scan.invalid.count += pair ? 2 : 1;
      ++scan.invalid.parts;
    } else if (written == stand_in && scan.lost.count++ == 0) {
      scan.lost.first = index;
      scan.lost.first_offset = static_cast<std::size_t>(g - begin);
    }
    g += pair ? 2 : 1;
    b += big5_pair ? 2 : 1;
    ++index;
  }
  if (b != b_end) return ScanConversionPlainly(gbk);
  return scan;
}

ConversionScan ScanConversionPlainly(std::string_view gbk) {
  const CodePageFacts& facts = CodePageFacts::Get();
  ConversionScan scan;
  scan.invalid = FindInvalidGbk(gbk, facts);
  const std::string source(gbk);
  std::string mapped(gbk.size() + 1, '\0');
  if (nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, source.c_str(), -1,
                        mapped.data(), static_cast<int>(mapped.size())) == 0) {
    FailConversion();
  }
  const std::string_view mapped_text(mapped.c_str());
  Scratch<char16_t> scratch;
  int read = 0;
  if (!mapped_text.empty() && (read = WidenInto(nls::kGbkCodePage, 0, mapped_text, scratch)) == 0) {
    FailConversion();
  }
  const std::u16string_view units(scratch.data(), static_cast<std::size_t>(read));
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (facts.Big5Holds(units[i])) continue;
    if (scan.lost.count++ == 0) {
      scan.lost.first = i;
      scan.lost.first_offset = GbkOffsetOfCharacter(gbk, i, facts);
    }
  }
  return scan;
}

}  // namespace s2big5
