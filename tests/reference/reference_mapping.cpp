// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_mapping.h"

#include <vector>

namespace reference {

ReferenceMapping::ReferenceMapping(const nls::s2t::detail::Tables& tables) {
  // The characters must be loaded before the phrases, as Character looks them up for phrases
  // without a target.
  for (std::size_t i = 0; i < tables.character_count; ++i) {
    characters_[tables.characters[i].simplified] = tables.characters[i].traditional;
  }
  for (std::size_t i = 0; i < tables.character_cost_count; ++i) {
    costs_[tables.character_costs[i].unit] = tables.character_costs[i].cost;
  }
  nls::s2t::detail::ForEachPhrase(tables, [&](const nls::s2t::detail::Phrase& phrase) {
    const std::u16string key(phrase.key);
    std::u16string target(phrase.target);
    // An empty target means that the phrase maps unit by unit.
    if (target.empty()) {
      for (char16_t unit : key) target += Character(unit);
    }
    phrases_[key] = {target, phrase.cost};
  });
}

std::u16string ReferenceMapping::Character(char16_t unit) const {
  const auto character = characters_.find(unit);
  return std::u16string(1, character != characters_.end() ? character->second : unit);
}

std::u16string ReferenceMapping::Map(const std::u16string& units) const {
  const std::u16string_view text = units;
  const std::size_t size = text.size();
  // best[i] is the least cost of the text from i to the end, and length[i] the size of the first
  // piece of that cut.
  std::vector<std::uint64_t> best(size + 1, 0);
  std::vector<std::size_t> length(size + 1, 1);
  for (std::size_t i = size; i-- > 0;) {
    const auto cost = costs_.find(text[i]);
    best[i] = (cost != costs_.end() ? cost->second : 0) + best[i + 1];
    for (std::size_t n = 2; n <= 16 && i + n <= size; ++n) {
      const auto phrase = phrases_.find(text.substr(i, n));
      // Lengths are tried in rising order and a tie is accepted, so the longest wins: two units
      // costing 5 each give way to a phrase costing 10.
      if (phrase != phrases_.end() && phrase->second.cost + best[i + n] <= best[i]) {
        best[i] = phrase->second.cost + best[i + n];
        length[i] = n;
      }
    }
  }
  std::u16string out;
  for (std::size_t i = 0; i < size; i += length[i]) {
    // A length above 1 was stored only for a phrase that was found, so this lookup cannot miss.
    out +=
        length[i] == 1 ? Character(text[i]) : phrases_.find(text.substr(i, length[i]))->second.text;
  }
  return out;
}

const ReferenceMapping& Mapping() {
  // Built on the first call; C++ makes concurrent first calls wait for it.
  static const ReferenceMapping mapping(nls::s2t::detail::CompiledTables());
  return mapping;
}

}  // namespace reference
