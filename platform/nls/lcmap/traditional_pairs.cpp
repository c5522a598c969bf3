// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/lcmap/traditional_pairs.h"

#include <algorithm>

#include "nls/lcmap/s2t/mapping_index.h"

namespace nls::detail {

const TraditionalPairs& TraditionalPairs::Get(const GbkPairs& pairs) {
  static const TraditionalPairs table(pairs);
  return table;
}

TraditionalPairs::TraditionalPairs(const GbkPairs& pairs) : entries_(0x10000 - kFirstCode) {
  const s2t::MappingIndex& index = s2t::MappingIndex::Get();
  // A unit that more than one pair reads as begins phrases in all its
  // spellings: the one it is written as (PairOf), and the few others, listed
  // (unit << 16 | code, sorted) and marked by unit, rather than chains in
  // tables over all 65536 units that a short text's first mapping would fill.
  std::vector<std::uint64_t> spelled_otherwise(0x10000 / 64);
  std::vector<std::uint32_t> other_spellings;
  GbkPairs::ForEachPair([&](const unsigned char* pair) {
    const std::uint16_t code = GbkPairs::CodeOf(pair);
    Entry& entry = entries_[code - kFirstCode];
    entry.unit = pairs.UnitOf(pair);
    GbkPairs::WriteCode(pairs.Rewritten(pair, index.Character(entry.unit)), entry.traditional);
    if (pairs.PairOf(entry.unit) != code) {
      s2t::SetBit(spelled_otherwise, entry.unit);
      other_spellings.push_back(static_cast<std::uint32_t>(entry.unit) << 16 | code);
    }
  });
  std::sort(other_spellings.begin(), other_spellings.end());
  // Every pair that reads as `unit`.
  const auto spellings = [&](char16_t unit, std::vector<std::uint16_t>& codes) {
    codes.clear();
    if (pairs.PairOf(unit) != 0) codes.push_back(pairs.PairOf(unit));
    if (s2t::BitAt(spelled_otherwise.data(), unit) == 0) return;
    const std::uint32_t first = static_cast<std::uint32_t>(unit) << 16;
    for (auto at = std::lower_bound(other_spellings.begin(), other_spellings.end(), first);
         at != other_spellings.end() && (*at >> 16) == unit; ++at) {
      codes.push_back(static_cast<std::uint16_t>(*at));
    }
  };

  std::vector<std::uint16_t> firsts, seconds;
  for (const s2t::Bigram& bigram : index.deciding_bigrams()) {
    spellings(bigram.first, firsts);
    spellings(bigram.second, seconds);
    for (const std::uint16_t first : firsts) {
      for (const std::uint16_t second : seconds) filter_.Add(first, second);
    }
  }
}

}  // namespace nls::detail
