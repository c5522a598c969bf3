// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8_conversion.h"

#include "code_page_text.h"
#include "conversion_in_turns.h"
#include "gbk_to_utf8_via_big5.h"
#include "nls/transcode/map_gbk_plainly.h"
#include "utf8_route.h"

namespace s2big5 {
// Writes the UTF-8 of GBK text's Big5 conversion through two callbacks that share one table and
// append to the same `out`. The first maps GBK bytes directly into `out`; the second takes text
// already mapped, goes through `bytes_` and reports what was replaced. Without a table, `scan` and
// `out` stay untouched and the caller gets false.
bool Utf8Converter::Convert(std::string_view gbk, bool first_lost_wanted, ConversionScan& scan,
                            std::string& out) {
  const GbkToUtf8ViaBig5* const table = GbkToUtf8ViaBig5::Get(gbk.size() >= kTablesWorthBuilding);
  if (table == nullptr) return false;
  ConvertInTurns(
      gbk, first_lost_wanted, mapped_, scan,
      [&](std::size_t at) {
        // Written where it goes: room first, then cut to what it wrote.
        const std::size_t base = out.size();
        // `out.data()` is taken only after this resize, which may move the buffer; `base` keeps
        // what earlier turns appended.
        out.resize(base + GbkToUtf8ViaBig5::PlainCapacityFor(gbk.size() - at));
        const nls::MappedPlainly fast = nls::MapGbkPlainly(gbk.data() + at, gbk.size() - at,
                                                           out.data() + base, table->plain_pairs());
        out.resize(base + fast.written);
        return fast;
      },
      [&](std::string_view text, bool index_wanted) {
        char* const bytes = bytes_.Get(GbkToUtf8ViaBig5::CapacityFor(kUtf8Stretch));
        GbkToUtf8Replaced replaced;
        for (std::size_t from = 0; from < text.size();) {
          std::size_t written = 0;
          // `from` is an offset into the whole `text`, so 0 is free to mark failure; `replaced`
          // outlives the loop to span all stretches.
          from = table->Convert(text, from, kUtf8Stretch, bytes, written, replaced);
          if (from == 0) FailConversion();
          out.append(bytes, written);
        }
        return PartReplaced{replaced.invalid, replaced.lost,
                            replaced.lost != 0 && index_wanted
                                ? GbkToUtf8ViaBig5::CharactersBefore(text, replaced.first_lost)
                                : 0};
      });
  return true;
}

}  // namespace s2big5
