#include "nls/s2t/mapping_index.h"

#include <algorithm>
#include <bit>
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

MappingIndex::MappingIndex()
    : characters_(0x10000),
      starts_phrase_(0x10000 / 64),
      bigram_filter_((std::size_t{1} << kFilterBits) / 64),
      in_phrase_(0x10000 / 64),
      deciding_filter_((std::size_t{1} << DecidingFilter::kBits) / 64),
      nodes_(1),
      labels_(1) {
  for (std::size_t unit = 0; unit < characters_.size(); ++unit) {
    characters_[unit] = static_cast<char16_t>(unit);
  }
  for (std::size_t i = 0; i < detail::kCharacterCount; ++i) {
    characters_[detail::kCharacters[i].simplified] = detail::kCharacters[i].traditional;
  }

  for (std::size_t phrase = 0; phrase < detail::kPhraseCount; ++phrase) {
    const char16_t* const key = KeyOf(phrase);
    const char16_t* const target = key + LengthOf(phrase);
    bool deciding = false;
    for (std::size_t k = 0; k < LengthOf(phrase); ++k) {
      SetBit(in_phrase_, key[k]);
      deciding = deciding || target[k] != characters_[key[k]];
    }
    if (deciding) {
      SetBit(deciding_filter_, DecidingFilter::BitOf(key[0], key[1]));
      deciding_bigrams_.push_back({key[0], key[1]});
    }
  }

  // A trie, breadth first so that the children of each node are allocated together.
  struct Pending {
    std::uint32_t node;
    std::size_t first, last, depth;
  };
  // No more nodes than units in all keys: room for them at once, so that the
  // arrays are never copied as they grow.
  std::size_t key_units = 1;
  for (std::size_t phrase = 0; phrase < detail::kPhraseCount; ++phrase)
    key_units += LengthOf(phrase);
  nodes_.reserve(key_units);
  labels_.reserve(key_units);
  std::deque<Pending> pending{{0, 0, detail::kPhraseCount, 0}};
  while (!pending.empty()) {
    const Pending item = pending.front();
    pending.pop_front();
    std::size_t first = item.first;
    if (item.depth > 0 && LengthOf(first) == item.depth) {
      // Keys are unique and a key sorts before every longer key it begins.
      nodes_[item.node].target = kPhrases[first].offset + static_cast<std::uint32_t>(item.depth);
      longest_phrase_ = std::max(longest_phrase_, item.depth);
      ++first;
    }
    nodes_[item.node].first_child = static_cast<std::uint32_t>(nodes_.size());
    while (first < item.last) {
      const std::size_t last = EndOfGroup(first, item.last, item.depth);
      nodes_.emplace_back();
      labels_.push_back(KeyOf(first)[item.depth]);
      ++nodes_[item.node].child_count;
      pending.push_back(
          {static_cast<std::uint32_t>(nodes_.size() - 1), first, last, item.depth + 1});
      first = last;
    }
  }

  // The root's children are the first units, their children the bigrams.
  const Node& root = nodes_[0];
  std::size_t bigram_count = 0;
  for (std::uint32_t n = root.first_child; n < root.first_child + root.child_count; ++n) {
    bigram_count += nodes_[n].child_count;
  }
  // At most half full, so that a probe rarely goes past its slot.
  const std::size_t slots = std::bit_ceil(std::max<std::size_t>(2 * bigram_count, 2));
  bigrams_.resize(slots);
  shift_ = 32u - static_cast<unsigned>(std::countr_zero(slots));
  for (std::uint32_t n = root.first_child; n < root.first_child + root.child_count; ++n) {
    SetBit(starts_phrase_, labels_[n]);
    for (std::uint32_t c = nodes_[n].first_child; c < nodes_[n].first_child + nodes_[n].child_count;
         ++c) {
      AddBigram(labels_[n], labels_[c], c);
    }
  }
}

void MappingIndex::AddBigram(char16_t first, char16_t second, std::uint32_t node) {
  SetBit(bigram_filter_, FilterBitOf(first, second));
  const std::uint32_t key = BigramKey(first, second);
  for (std::size_t slot = SlotOf(first, second);; slot = (slot + 1) & (bigrams_.size() - 1)) {
    if (bigrams_[slot].key == 0) {
      bigrams_[slot] = {key, node};
      return;
    }
  }
}

PhraseMatch MappingIndex::LongestFrom(std::uint32_t bigram, const char16_t* text,
                                      std::size_t size) const {
  PhraseMatch best;
  std::uint32_t node = bigram;
  if (nodes_[node].target != kNoTarget) best = {2, kPhraseText + nodes_[node].target};
  const std::size_t limit = std::min(size, longest_phrase_);
  for (std::size_t depth = 2; depth < limit; ++depth) {
    const Node& parent = nodes_[node];
    const char16_t* first = labels_.data() + parent.first_child;
    const char16_t* last = first + parent.child_count;
    // Past the bigrams, nodes have few children.
    const char16_t* label = std::find(first, last, text[depth]);
    if (label == last) break;
    node = static_cast<std::uint32_t>(label - labels_.data());
    if (nodes_[node].target != kNoTarget) best = {depth + 1, kPhraseText + nodes_[node].target};
  }
  return best;
}

}  // namespace nls::s2t
