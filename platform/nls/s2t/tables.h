// The Simplified-to-Traditional tables, compiled in from data/s2t/ at build
// time (tools/s2t/compile_s2t_tables.py).
#pragma once

#include <cstddef>
#include <cstdint>

namespace nls::s2t::detail {

struct CharacterPair {
  char16_t simplified;
  char16_t traditional;
};

// A phrase's key starts at kPhraseText[offset] and its target, of the same
// length, follows it.
struct PhraseEntry {
  std::uint32_t offset;
  std::uint8_t length;
};

// Sorted by key.
extern const CharacterPair kCharacters[];
extern const std::size_t kCharacterCount;

// Sorted by key, in UTF-16 order.
extern const char16_t kPhraseText[];
extern const PhraseEntry kPhrases[];
extern const std::size_t kPhraseCount;

}  // namespace nls::s2t::detail
