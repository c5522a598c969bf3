// The lookup structures that the mapping runs on, built once from the
// compiled-in tables: a direct table for characters and a trie for phrases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nls::s2t {

// The longest phrase that a text starts with.
struct PhraseMatch {
  std::size_t length = 0;             // 0 when no phrase matches
  const char16_t* target = nullptr;   // `length` units
};

class MappingIndex {
 public:
  // The index of the compiled-in tables, built on first use (thread-safe).
  static const MappingIndex& Get();

  char16_t Character(char16_t unit) const { return characters_[unit]; }
  PhraseMatch LongestPhrase(const char16_t* text, std::size_t size) const;

  std::size_t longest_phrase() const { return longest_phrase_; }

 private:
  MappingIndex();

  static constexpr std::uint32_t kNoTarget = 0xFFFFFFFFu;
  // Children of a node are contiguous: nodes_[first_child, first_child + child_count),
  // sorted by their labels in labels_.
  struct Node {
    std::uint32_t first_child = 0;
    std::uint32_t child_count = 0;
    std::uint32_t target = kNoTarget;  // offset of a phrase's target in the tables
  };

  std::vector<char16_t> characters_;  // every UTF-16 unit: its Traditional form
  std::vector<std::uint32_t> roots_;  // first unit -> node, 0 for none
  std::vector<Node> nodes_;           // node 0 is unused
  std::vector<char16_t> labels_;
  std::size_t longest_phrase_ = 0;
};

}  // namespace nls::s2t
