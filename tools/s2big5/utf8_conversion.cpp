// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8_conversion.h"

#include "code_page_facts.h"
#include "code_page_text.h"
#include "gbk_text.h"
#include "gbk_to_utf8_via_big5.h"
#include "nls/nls.h"
#include "nls/transcode/map_gbk_plainly.h"
#include "utf8_route.h"

namespace s2big5 {
bool Utf8Converter::Convert(std::string_view gbk, bool first_lost_wanted, ConversionScan& scan,
                            std::string& out) {
  const GbkToUtf8ViaBig5* const table = GbkToUtf8ViaBig5::Get(gbk.size() >= kTablesWorthBuilding);
  if (table == nullptr) return false;
  scan = {};
  bool invalid = false;
  for (std::size_t at = 0; at < gbk.size();) {
    // Most text maps to Chinese characters that Big5 writes as themselves, in
    // one pass, written where it goes (room first, then cut to what it wrote);
    // a run of pairs where that fails takes the mapping and the one pass after it.
    const std::size_t base = out.size();
    out.resize(base + GbkToUtf8ViaBig5::PlainCapacityFor(gbk.size() - at));
    const nls::MappedPlainly fast = nls::MapGbkPlainly(gbk.data() + at, gbk.size() - at,
                                                       out.data() + base, table->plain_pairs());
    out.resize(base + fast.written);
    if (fast.plain == gbk.size() - at) break;
    const std::size_t part_at = at + fast.plain;
    const std::string_view text =
        MapToTraditional(gbk.substr(part_at, fast.resume - fast.plain), mapped_);
    char* const bytes = bytes_.Get(GbkToUtf8ViaBig5::CapacityFor(kUtf8Stretch));
    GbkToUtf8Replaced replaced;
    for (std::size_t from = 0; from < text.size();) {
      std::size_t written = 0;
      from = table->Convert(text, from, kUtf8Stretch, bytes, written, replaced);
      if (from == 0) FailConversion();
      out.append(bytes, written);
    }
    invalid = invalid || replaced.invalid;
    if (replaced.lost != 0 && scan.lost.count == 0 && first_lost_wanted) {
      scan.lost.first = CountGbkCharacters(gbk.substr(0, part_at), CodePageFacts::Get()) +
                        GbkToUtf8ViaBig5::CharactersBefore(text, replaced.first_lost);
    }
    scan.lost.count += replaced.lost;
    at += fast.resume;
  }
  if (invalid) {
    // The mapping passes what the code page cannot read as it is; found in the
    // source, its offsets are the input's.
    scan.invalid = FindInvalidGbk(gbk, CodePageFacts::Get());
  }
  return true;
}

}  // namespace s2big5
