#include "nls/s2t/mapping_index.h"

#include <algorithm>
#include <deque>

#include "nls/s2t/tables.h"

namespace nls::s2t {
namespace {

using detail::kPhrases;
using detail::kPhraseText;

const char16_t* KeyOf(std::size_t phrase) { return kPhraseText + kPhrases[phrase].offset; }
std::size_t LengthOf(std::size_t phrase) { return kPhrases[phrase].length; }

// Phrases [first, last) share their first `depth` units; the end of the run
// that also shares unit `depth`.
std::size_t EndOfGroup(std::size_t first, std::size_t last, std::size_t depth) {
  const char16_t unit = KeyOf(first)[depth];
  std::size_t end = first + 1;
  while (end < last && KeyOf(end)[depth] == unit) ++end;
  return end;
}

}  // namespace

const MappingIndex& MappingIndex::Get() {
  static const MappingIndex index;
  return index;
}

MappingIndex::MappingIndex() : characters_(0x10000), roots_(0x10000, 0), nodes_(1) {
  for (std::size_t unit = 0; unit < characters_.size(); ++unit) {
    characters_[unit] = static_cast<char16_t>(unit);
  }
  for (std::size_t i = 0; i < detail::kCharacterCount; ++i) {
    characters_[detail::kCharacters[i].simplified] = detail::kCharacters[i].traditional;
  }

  // Breadth first, so that the children of each node are allocated together.
  struct Pending {
    std::uint32_t node;
    std::size_t first, last, depth;
  };
  std::deque<Pending> pending;
  auto add_node = [this](char16_t label) {
    nodes_.emplace_back();
    labels_.resize(nodes_.size());
    labels_.back() = label;
    return static_cast<std::uint32_t>(nodes_.size() - 1);
  };
  for (std::size_t first = 0; first < detail::kPhraseCount;) {
    const std::size_t last = EndOfGroup(first, detail::kPhraseCount, 0);
    const std::uint32_t node = add_node(KeyOf(first)[0]);
    roots_[KeyOf(first)[0]] = node;
    pending.push_back({node, first, last, 1});
    first = last;
  }
  while (!pending.empty()) {
    Pending item = pending.front();
    pending.pop_front();
    std::size_t first = item.first;
    if (LengthOf(first) == item.depth) {
      // Keys are unique and a key sorts before every longer key it begins.
      nodes_[item.node].target = kPhrases[first].offset + static_cast<std::uint32_t>(item.depth);
      longest_phrase_ = std::max(longest_phrase_, item.depth);
      ++first;
    }
    nodes_[item.node].first_child = static_cast<std::uint32_t>(nodes_.size());
    while (first < item.last) {
      const std::size_t last = EndOfGroup(first, item.last, item.depth);
      const std::uint32_t child = add_node(KeyOf(first)[item.depth]);
      ++nodes_[item.node].child_count;
      pending.push_back({child, first, last, item.depth + 1});
      first = last;
    }
  }
  // labels_ is indexed like nodes_; node 0 has no label.
  labels_.resize(nodes_.size());
}

PhraseMatch MappingIndex::LongestPhrase(const char16_t* text, std::size_t size) const {
  PhraseMatch best;
  if (size < 2) return best;
  std::uint32_t node = roots_[text[0]];
  if (node == 0) return best;
  const std::size_t limit = std::min(size, longest_phrase_);
  for (std::size_t depth = 1; depth < limit; ++depth) {
    const Node& parent = nodes_[node];
    const char16_t* first = labels_.data() + parent.first_child;
    const char16_t* last = first + parent.child_count;
    const char16_t* label = std::lower_bound(first, last, text[depth]);
    if (label == last || *label != text[depth]) break;
    node = static_cast<std::uint32_t>(label - labels_.data());
    if (nodes_[node].target != kNoTarget) best = {depth + 1, kPhraseText + nodes_[node].target};
  }
  return best;
}

}  // namespace nls::s2t
