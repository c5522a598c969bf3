// SPDX-License-Identifier: GPL-3.0-or-later
// The Simplified-to-Traditional tables: those compiled in from data/s2t/ at
// build time (tools/s2t/compile_s2t_tables.py), or any others in the same
// layout (the tests build small ones).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nls::s2t::detail {

struct CharacterPair {
  char16_t simplified;
  char16_t traditional;
};

// The cost of a character as a piece of the cut on its own.
struct CharacterCost {
  char16_t unit;
  std::uint16_t cost;
};

// A phrase's key lies in the phrase text after the keys (and targets) of the
// phrases before it; its target, of the same length, follows it when
// `own_target` is set. Without one, the phrase gives what the character table
// makes of its key and only shapes the cut.
struct PhraseEntry {
  std::uint16_t cost;  // 1..65535
  std::uint8_t length;
  std::uint8_t own_target;
};

struct Tables {
  const CharacterPair* characters;  // sorted by key
  std::size_t character_count;
  const CharacterCost* character_costs;  // one for every unit of a phrase key
  std::size_t character_cost_count;
  const char16_t* phrase_text;
  std::size_t phrase_text_size;
  const PhraseEntry* phrases;  // sorted by key, in UTF-16 order
  std::size_t phrase_count;
};

const Tables& CompiledTables();

struct Phrase {
  std::u16string_view key;
  std::u16string_view target;  // empty: the character table's form of the key
  std::uint16_t cost;
};

// Calls `visit(const Phrase&)` for each phrase, in order.
template <typename Visit>
void ForEachPhrase(const Tables& tables, Visit visit) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < tables.phrase_count; ++i) {
    const PhraseEntry& entry = tables.phrases[i];
    const std::u16string_view key(tables.phrase_text + offset, entry.length);
    offset += entry.length;
    std::u16string_view target;
    if (entry.own_target != 0) {
      target = std::u16string_view(tables.phrase_text + offset, entry.length);
      offset += entry.length;
    }
    visit(Phrase{key, target, entry.cost});
  }
}

}  // namespace nls::s2t::detail
