// The lookup structures that the mapping runs on, built once from the
// compiled-in tables: a direct table for characters and a trie for phrases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nls::s2t {

// The longest phrase that a text starts with.
struct PhraseMatch {
  std::size_t length = 0;            // 0 when no phrase matches
  const char16_t* target = nullptr;  // `length` units
};

class MappingIndex {
 public:
  // The index of the compiled-in tables, built on first use (thread-safe).
  static const MappingIndex& Get();

  char16_t Character(char16_t unit) const { return characters_[unit]; }
  // Whether some phrase begins with this unit: only then is LongestPhrase worth asking.
  bool StartsPhrase(char16_t unit) const { return TestBit(starts_phrase_, unit); }
  // The longest phrase at the start of `text` (none unless StartsPhrase(text[0])).
  PhraseMatch LongestPhrase(const char16_t* text, std::size_t size) const {
    if (size < 2 || !TestBit(bigram_filter_, FilterBitOf(text[0], text[1]))) return {};
    const std::uint32_t node = FindBigram(text[0], text[1]);
    return node == 0 ? PhraseMatch{} : LongestFrom(node, text, size);
  }
  // Starts loading what LongestPhrase will read for a text that begins with
  // these two units, so that the next position's lookup overlaps this one's.
  void Prefetch(char16_t first, char16_t second) const {
    __builtin_prefetch(&bigram_filter_[FilterBitOf(first, second) / 64]);
  }

  std::size_t longest_phrase() const { return longest_phrase_; }

 private:
  MappingIndex();
  void AddBigram(char16_t first, char16_t second, std::uint32_t node);
  std::uint32_t FindBigram(char16_t first, char16_t second) const {
    const std::uint32_t key = BigramKey(first, second);
    for (std::size_t slot = SlotOf(first, second);; slot = (slot + 1) & (bigrams_.size() - 1)) {
      if (bigrams_[slot].key == key) return bigrams_[slot].node;
      if (bigrams_[slot].key == 0) return 0;
    }
  }
  PhraseMatch LongestFrom(std::uint32_t bigram, const char16_t* text, std::size_t size) const;
  static std::uint32_t BigramKey(char16_t first, char16_t second) {
    return static_cast<std::uint32_t>(first) << 16 | second;
  }
  std::size_t SlotOf(char16_t first, char16_t second) const {
    return (BigramKey(first, second) * 0x9E3779B1u) >> shift_;
  }
  static std::size_t FilterBitOf(char16_t first, char16_t second) {
    return (BigramKey(first, second) * 0x85EBCA77u) >> (32 - kFilterBits);
  }
  static bool TestBit(const std::vector<std::uint64_t>& bits, std::size_t bit) {
    return (bits[bit / 64] >> (bit % 64) & 1u) != 0;
  }
  static void SetBit(std::vector<std::uint64_t>& bits, std::size_t bit) {
    bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }

  static constexpr std::uint32_t kNoTarget = 0xFFFFFFFFu;
  // Bits of the bigram filter: 2^20 bits (128 KiB) keep it in cache and let
  // about 97% of the pairs that begin no phrase go without a probe.
  static constexpr unsigned kFilterBits = 20;
  // Children of a node are contiguous: nodes_[first_child, first_child + child_count),
  // sorted by their labels in labels_.
  struct Node {
    std::uint32_t first_child = 0;
    std::uint32_t child_count = 0;
    std::uint32_t target = kNoTarget;  // offset of a phrase's target in the tables
  };
  // The node of a phrase's first two units: the step where most lookups end,
  // taken in one probe instead of a search among many children.
  struct Bigram {
    std::uint32_t key = 0;  // first << 16 | second; 0 is free (both are non-ASCII)
    std::uint32_t node = 0;
  };

  std::vector<char16_t> characters_;          // every UTF-16 unit: its Traditional form
  std::vector<std::uint64_t> starts_phrase_;  // a bit for each unit some phrase begins with
  std::vector<std::uint64_t> bigram_filter_;  // a bit set for each phrase's first two units
  std::vector<Bigram> bigrams_;
  unsigned shift_ = 0;
  std::vector<Node> nodes_;  // node 0 is the root
  std::vector<char16_t> labels_;
  std::size_t longest_phrase_ = 0;
};

}  // namespace nls::s2t
