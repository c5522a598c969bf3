// The lookup structures that the mapping runs on, built once from the
// tables: direct tables for characters and their costs, a trie for phrases,
// and the filters that let most of a text go without asking the trie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "nls/lcmap/s2t/pair_filter.h"
#include "nls/lcmap/s2t/tables.h"

namespace nls::s2t {

// The filter of deciding phrases, those whose target is not what the character
// table gives, by their first two units. 2^19 bits (64 KiB): about 1.4% of the
// pairs that begin no deciding phrase pass.
using DecidingFilter = PairFilter<19>;

class MappingIndex {
 public:
  // The index of the compiled-in tables, built on first use (thread-safe).
  static const MappingIndex& Get();
  // The index of other tables, which must outlive it.
  explicit MappingIndex(const detail::Tables& tables);

  char16_t Character(char16_t unit) const { return characters_[unit]; }
  // The cost of the unit as a piece on its own; 0 for a barrier.
  std::uint16_t CharacterCost(char16_t unit) const { return costs_[unit]; }
  // Whether some phrase may begin with these two units: only then is
  // ForEachPhraseAt worth asking. Never false for a phrase's first two units.
  bool MayStartPhrase(char16_t first, char16_t second) const {
    // Both bits are looked up whatever the first says: the answer is as good as
    // random, and a branch on it would be mispredicted about as often.
    return (BitAt(starts_phrase_.data(), first) &
            std::uint64_t{bigram_filter_.MayHold(first, second)}) != 0;
  }
  // Whether no phrase holds this unit: no phrase reaches across it.
  bool IsBarrier(char16_t unit) const { return BitAt(in_phrase_.data(), unit) == 0; }
  // Where no position of a stretch between two barriers may begin a deciding
  // phrase, the character table alone gives the stretch's mapping.
  DecidingFilter::View deciding_filter() const { return deciding_filter_.view(); }
  // The first two units of every deciding phrase (for filters of other keys).
  struct Bigram {
    char16_t first, second;
  };
  const std::vector<Bigram>& deciding_bigrams() const { return deciding_bigrams_; }

  // Calls `visit(length, cost, deciding)` for every phrase that text[0..size)
  // (size >= 2) begins with, shortest first. `deciding`: the phrase's target is
  // not the character table's form of its key.
  template <typename Visit>
  void ForEachPhraseAt(const char16_t* text, std::size_t size, Visit visit) const {
    const Ends* ends = FindBigram(text[0], text[1]);
    const std::size_t limit = size < longest_phrase_ ? size : longest_phrase_;
    for (std::size_t length = 2; ends != nullptr; ++length) {
      if (ends->cost != 0) visit(length, ends->cost, ends->target != kNoTarget);
      if (length == limit) return;
      ends = Child(*ends, text[length]);
    }
  }
  // Asks for the memory that ForEachPhraseAt will read first for a text that
  // begins with these two units, so that lookups ahead overlap.
  void Prefetch(char16_t first, char16_t second) const {
    __builtin_prefetch(&bigrams_[SlotOf(first, second)]);
  }
  // The target of the deciding phrase text[0..length).
  const char16_t* TargetOf(const char16_t* text, std::size_t length) const;

 private:
  struct Ends;
  void AddBigram(char16_t first, char16_t second, const Ends& ends);
  const Ends* FindBigram(char16_t first, char16_t second) const {
    const std::uint32_t key = BigramKey(first, second);
    for (std::size_t slot = SlotOf(first, second);; slot = (slot + 1) & (bigrams_.size() - 1)) {
      if (bigrams_[slot].key == key) return &bigrams_[slot].ends;
      if (bigrams_[slot].key == 0) return nullptr;
    }
  }
  // The child labelled `unit`, null when there is none.
  const Ends* Child(const Ends& parent, char16_t unit) const {
    const Node* first = nodes_.data() + parent.first_child;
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
    return (BigramKey(first, second) * 0x9E3779B1u) >> shift_;
  }

  static constexpr std::uint32_t kNoTarget = 0xFFFFFFFFu;
  // What a trie node holds besides its label.
  struct Ends {
    std::uint32_t first_child = 0;     // its children: nodes_[first_child, + child_count)
    std::uint32_t target = kNoTarget;  // offset of a deciding phrase's target in the tables
    std::uint16_t child_count = 0;     // labels are distinct units, never all 2^16
    std::uint16_t cost = 0;            // of the phrase that ends here; 0: none does
  };
  struct Node {
    Ends ends;
    char16_t label = 0;
  };
  // A phrase's first two units: the step where most lookups end, taken in one
  // probe instead of a search among many children, and holding what the node
  // holds, so that it costs one cache miss instead of two.
  struct BigramSlot {
    std::uint32_t key = 0;  // first << 16 | second; 0 is free (both are non-ASCII)
    Ends ends;
  };

  const char16_t* phrase_text_;
  std::vector<char16_t> characters_;          // every UTF-16 unit: its Traditional form
  std::vector<std::uint16_t> costs_;          // every UTF-16 unit: its cost alone
  std::vector<std::uint64_t> starts_phrase_;  // a bit for each unit some phrase begins with
  // Each phrase's first two units: 2^20 bits (128 KiB) keep it in cache and let
  // about 91% of the pairs that begin no phrase go without a probe.
  PairFilter<20> bigram_filter_;
  std::vector<std::uint64_t> in_phrase_;  // a bit for each unit some phrase holds
  DecidingFilter deciding_filter_;
  std::vector<Bigram> deciding_bigrams_;
  std::vector<BigramSlot> bigrams_;
  unsigned shift_ = 0;
  std::vector<Node> nodes_;  // node 0 is the root; children are contiguous, in label order
  std::size_t longest_phrase_ = 0;
};

}  // namespace nls::s2t
