// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8_conversion.h"

#include "code_page_facts.h"
#include "code_page_text.h"
#include "gbk_text.h"
#include "gbk_to_utf8_via_big5.h"
#include "nls/nls.h"
#include "utf8_route.h"

namespace s2big5 {
bool Utf8Converter::Convert(std::string_view gbk, bool first_lost_wanted, ConversionScan& scan,
                            std::string& out) {
  const GbkToUtf8ViaBig5* const table = GbkToUtf8ViaBig5::Get(gbk.size() >= kTablesWorthBuilding);
  if (table == nullptr) return false;
  scan = {};
  const std::string_view text = MapToTraditional(gbk, mapped_);
  char* const bytes = bytes_.Get(GbkToUtf8ViaBig5::CapacityFor(kUtf8Stretch));
  GbkToUtf8Replaced replaced;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t written = 0;
    at = table->Convert(text, at, kUtf8Stretch, bytes, written, replaced);
    if (at == 0) FailConversion();
    out.append(bytes, written);
  }
  if (replaced.invalid) {
    // The mapping passes what the code page cannot read as it is; found in the
    // source, its offsets are the input's.
    scan.invalid = FindInvalidGbk(gbk, CodePageFacts::Get());
  }
  scan.lost.count = replaced.lost;
  if (replaced.lost != 0 && first_lost_wanted) {
    scan.lost.first = GbkToUtf8ViaBig5::CharactersBefore(text, replaced.first_lost);
  }
  return true;
}

}  // namespace s2big5
