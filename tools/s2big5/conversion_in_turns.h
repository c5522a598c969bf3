// SPDX-License-Identifier: GPL-3.0-or-later
// A piece's conversion in turns: the mapping written straight in the output's
// encoding as it maps (nls::MapGbkPlainly) where that is all the conversion
// does, and the mapping (LCMapStringA) followed by a pass over the mapped text
// on each run of pairs that the straight pass leaves. The runs are mapped on
// their own, as no phrase reaches from one to the next, so the turns write
// what the mapping and the pass over the whole text would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "code_page_facts.h"
#include "code_page_text.h"
#include "conversion_scan.h"
#include "gbk_text.h"
#include "nls/transcode/map_gbk_plainly.h"
#include "scratch.h"

namespace s2big5 {

// What the pass over a run's mapped text replaced.
struct PartReplaced {
  bool invalid = false;  // bytes that code page 936 cannot read
  std::uint64_t lost = 0;
  std::size_t first_lost_character = 0;  // among the part's, where lost and asked for
};

// Converts `gbk` (not empty, no NUL in it), appending as it goes:
// `straight(at)` writes the straight pass over gbk[at, end) and returns its
// nls::MappedPlainly; `part(mapped, index_wanted)` writes the conversion of a
// run's mapped text and says what it replaced, with the index of its first
// character lost where `index_wanted`. `scan` says what the whole replaced, as
// Big5Converter::Convert says it, the index of the first character lost only
// where `first_lost_wanted`. Throws ConversionFailure and std::bad_alloc.
template <typename Straight, typename Part>
void ConvertInTurns(std::string_view gbk, bool first_lost_wanted, Scratch<char>& mapped,
                    ConversionScan& scan, Straight straight, Part part) {
  scan = {};
  bool invalid = false;
  for (std::size_t at = 0; at < gbk.size();) {
    const nls::MappedPlainly fast = straight(at);
    if (fast.plain == gbk.size() - at) break;
    const std::size_t part_at = at + fast.plain;
    // No scratch is cleared, as each pass writes what the next reads.
    const std::string_view text =
        MapToTraditional(gbk.substr(part_at, fast.resume - fast.plain), mapped);
    const bool index_wanted = scan.lost.count == 0 && first_lost_wanted;
    const PartReplaced replaced = part(text, index_wanted);
    invalid = invalid || replaced.invalid;
    if (replaced.lost != 0 && index_wanted) {
      scan.lost.first = CountGbkCharacters(gbk.substr(0, part_at), CodePageFacts::Get()) +
                        replaced.first_lost_character;
    }
    scan.lost.count += replaced.lost;
    at += fast.resume;
  }
  if (invalid) {
    // The mapping passes what the code page cannot read as it is; found in the
    // source, its offsets are the input's.
    scan.invalid = FindInvalidGbk(gbk, CodePageFacts::Get());
  }
}

}  // namespace s2big5
