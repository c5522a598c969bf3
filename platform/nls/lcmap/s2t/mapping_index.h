// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup structures that the mapping runs on: direct tables for characters
// and their costs, a trie for phrases, and the filters that let most of a text
// go without asking the trie. The compiled-in tables' index is constant data
// written out by the build where it can be, else built once at first use; any
// other tables' index is built from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "nls/lcmap/s2t/mapping_index_arrays.h"
#include "nls/lcmap/s2t/pair_filter.h"
#include "nls/lcmap/s2t/tables.h"

namespace nls::s2t {

// The filter of deciding phrases, those whose target is not what the character
// table gives, by their first two units; 2^19 bits (64 KiB), a size whose
// pass rate platform/nls/README.md gives.
using DecidingFilter = PairFilter<kDecidingFilterBits>;

class MappingIndex {
 public:
  // The index of the compiled-in tables (thread-safe).
  static const MappingIndex& Get();
  // Whether Get() gives the constant data that the build wrote out, rather than
  // an index built at first use.
  static bool IsPrebuilt();
  // The index of other tables, which must outlive it.
  explicit MappingIndex(const detail::Tables& tables);
  MappingIndex(const MappingIndex&) = delete;
  MappingIndex& operator=(const MappingIndex&) = delete;
  ~MappingIndex();

  // Everything it holds, for writing it out and for comparing two indexes.
  const MappingIndexArrays& arrays() const { return arrays_; }

  char16_t Character(char16_t unit) const { return arrays_.characters[unit]; }
  // The cost of the unit as a piece on its own; 0 for a barrier.
  std::uint16_t CharacterCost(char16_t unit) const { return arrays_.costs[unit]; }
  // Whether some phrase may begin with these two units: only then is
  // ForEachPhraseAt worth asking. Never false for a phrase's first two units.
  bool MayStartPhrase(char16_t first, char16_t second) const {
    // Both bits are looked up whatever the first says: the answer is as good as
    // random, and a branch on it would be mispredicted about as often.
    return (BitAt(arrays_.starts_phrase, first) &
            std::uint64_t{BigramFilter::View(arrays_.bigram_filter).MayHold(first, second)}) != 0;
  }
  // Whether no phrase holds this unit: no phrase reaches across it.
  bool IsBarrier(char16_t unit) const { return BitAt(arrays_.in_phrase, unit) == 0; }
  // Where no position of a stretch between two barriers may begin a deciding
  // phrase, the character table alone gives the stretch's mapping.
  DecidingFilter::View deciding_filter() const {
    return DecidingFilter::View(arrays_.deciding_filter);
  }
  // The first two units of every deciding phrase (for filters of other keys).
  std::span<const Bigram> deciding_bigrams() const {
    return {arrays_.deciding_bigrams, arrays_.deciding_bigram_count};
  }

  // Calls `visit(length, cost, deciding)` for every phrase that text[0..size)
  // (size >= 2) begins with, shortest first. `deciding`: the phrase's target is
  // not the character table's form of its key.
  template <typename Visit>
  void ForEachPhraseAt(const char16_t* text, std::size_t size, Visit visit) const {
    const Ends* ends = FindBigram(text[0], text[1]);
    const std::size_t limit = size < arrays_.longest_phrase ? size : arrays_.longest_phrase;
    for (std::size_t length = 2; ends != nullptr; ++length) {
      if (ends->cost != 0) visit(length, ends->cost, ends->target != kNoTarget);
      if (length == limit) return;
      ends = Child(*ends, text[length]);
    }
  }
  // Asks for the memory that ForEachPhraseAt will read first for a text that
  // begins with these two units, so that lookups ahead overlap.
  void Prefetch(char16_t first, char16_t second) const {
    __builtin_prefetch(&arrays_.bigrams[SlotOf(first, second)]);
  }
  // The target of the deciding phrase text[0..length).
  const char16_t* TargetOf(const char16_t* text, std::size_t length) const;

 private:
  using Ends = TrieEnds;
  using Node = TrieNode;
  using BigramFilter = PairFilter<kBigramFilterBits>;
  struct Storage;

  // Over constant data (the build's own, for Get()).
  constexpr explicit MappingIndex(const MappingIndexArrays& arrays) : arrays_(arrays) {}
  const Ends* FindBigram(char16_t first, char16_t second) const {
    const std::uint32_t key = BigramKey(first, second);
    const BigramSlot* const bigrams = arrays_.bigrams;
    const std::size_t mask = arrays_.bigram_slot_count - 1;
    for (std::size_t slot = SlotOf(first, second);; slot = (slot + 1) & mask) {
      if (bigrams[slot].key == key) return &bigrams[slot].ends;
      if (bigrams[slot].key == 0) return nullptr;
    }
  }
  // The child labelled `unit`, null when there is none.
  const Ends* Child(const Ends& parent, char16_t unit) const {
    const Node* first = arrays_.nodes + parent.first_child;
    std::size_t count = parent.child_count;
    // Most nodes past the bigrams have a few children; some have hundreds.
    while (count > 8) {
      const std::size_t half = count / 2;
      if (first[half].label <= unit) first += half;
      count -= half;
    }
    for (const Node* node = first; node != first + count; ++node) {
      if (node->label == unit) return &node->ends;
    }
    return nullptr;
  }
  static std::uint32_t BigramKey(char16_t first, char16_t second) {
    return static_cast<std::uint32_t>(first) << 16 | second;
  }
  std::size_t SlotOf(char16_t first, char16_t second) const {
    return (BigramKey(first, second) * 0x9E3779B1u) >> arrays_.shift;
  }

  MappingIndexArrays arrays_;
  // What the arrays point into, owned, for an index built at run time; none
  // for the build's constant data. (A plain pointer, so that the constructor
  // over constant data needs no complete Storage.)
  const Storage* storage_ = nullptr;
};

}  // namespace nls::s2t
