// SPDX-License-Identifier: GPL-3.0-or-later
// The phrase index as plain arrays: what MappingIndex reads, whether it built
// them at run time or the build wrote them out as constant data
// (tools/s2t/write_s2t_index.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace nls::s2t {

inline constexpr std::uint32_t kNoTarget = 0xFFFFFFFFu;

// What a trie node holds besides its label.
struct TrieEnds {
  std::uint32_t first_child = 0;     // its children: nodes[first_child, + child_count)
  std::uint32_t target = kNoTarget;  // offset of a deciding phrase's target in the phrase text
  std::uint16_t child_count = 0;     // labels are distinct units, never all 2^16
  std::uint16_t cost = 0;            // of the phrase that ends here; 0: none does
  bool operator==(const TrieEnds&) const = default;
};

struct TrieNode {
  TrieEnds ends;
  char16_t label = 0;
  bool operator==(const TrieNode&) const = default;
};

// A phrase's first two units: the step where most lookups end, taken in one
// probe instead of a search among many children, and holding what the node
// holds, so that it costs one cache miss instead of two.
struct BigramSlot {
  std::uint32_t key = 0;  // first << 16 | second; 0 is free (both are non-ASCII)
  TrieEnds ends;
  bool operator==(const BigramSlot&) const = default;
};

struct Bigram {
  char16_t first, second;
  bool operator==(const Bigram&) const = default;
};

// Bits of the two pair filters (see PairFilter).
inline constexpr unsigned kBigramFilterBits = 20;
inline constexpr unsigned kDecidingFilterBits = 19;

struct MappingIndexArrays {
  const char16_t* phrase_text;           // the tables' own
  const char16_t* characters;            // [0x10000] every unit: its Traditional form
  const std::uint16_t* costs;            // [0x10000] every unit: its cost alone
  const std::uint64_t* starts_phrase;    // [0x10000 / 64] a bit for each unit a phrase begins with
  const std::uint64_t* in_phrase;        // [0x10000 / 64] a bit for each unit a phrase holds
  const std::uint64_t* bigram_filter;    // [2^kBigramFilterBits / 64]
  const std::uint64_t* deciding_filter;  // [2^kDecidingFilterBits / 64]
  const Bigram* deciding_bigrams;
  std::size_t deciding_bigram_count;
  const BigramSlot* bigrams;  // a power of two of them, open addressing
  std::size_t bigram_slot_count;
  unsigned shift;         // 32 - log2(bigram_slot_count)
  const TrieNode* nodes;  // node 0 is the root; children are contiguous, in label order
  std::size_t node_count;
  std::size_t longest_phrase;
};

}  // namespace nls::s2t
