// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/lcmap/traditional_pairs.h"

#include "nls/lcmap/s2t/mapping_index.h"

namespace nls::detail {

const TraditionalPairs& TraditionalPairs::Get(const GbkPairs& pairs) {
  static const TraditionalPairs table(pairs);
  return table;
}

TraditionalPairs::TraditionalPairs(const GbkPairs& pairs) : entries_(0x10000 - kFirstCode) {
  const s2t::MappingIndex& index = s2t::MappingIndex::Get();
  // The pairs that read as each unit, as chains: a unit that more than one
  // pair reads as begins phrases in all its spellings.
  std::vector<std::uint16_t> first_code(0x10000);              // by unit, 0: none
  std::vector<std::uint16_t> next_code(0x10000 - kFirstCode);  // by code - kFirstCode
  GbkPairs::ForEachPair([&](const unsigned char* pair) {
    const std::uint16_t code = GbkPairs::CodeOf(pair);
    Entry& entry = entries_[code - kFirstCode];
    entry.unit = pairs.UnitOf(pair);
    GbkPairs::WriteCode(pairs.Rewritten(pair, index.Character(entry.unit)), entry.traditional);
    next_code[code - kFirstCode] = first_code[entry.unit];
    first_code[entry.unit] = code;
  });

  for (const s2t::Bigram& bigram : index.deciding_bigrams()) {
    for (std::uint16_t first = first_code[bigram.first]; first != 0;
         first = next_code[first - kFirstCode]) {
      for (std::uint16_t second = first_code[bigram.second]; second != 0;
           second = next_code[second - kFirstCode]) {
        filter_.Add(first, second);
      }
    }
  }
}

}  // namespace nls::detail
