// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/lcmap/s2t/mapping_index.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <memory>
#include <vector>

namespace nls::s2t {
namespace {

// A phrase as the trie is built from it.
struct Entry {
  std::u16string_view key;
  std::uint16_t cost;
  std::uint32_t target;  // offset in the phrase text, or none
};

// Entries [first, last) share their first `depth` units; the end of the run
// that also shares unit `depth`.
std::size_t EndOfGroup(const std::vector<Entry>& entries, std::size_t first, std::size_t last,
                       std::size_t depth) {
  const char16_t unit = entries[first].key[depth];
  std::size_t end = first + 1;
  while (end < last && entries[end].key[depth] == unit) ++end;
  return end;
}

}  // namespace

struct MappingIndex::Storage {
  std::vector<char16_t> characters = std::vector<char16_t>(0x10000);
  std::vector<std::uint16_t> costs = std::vector<std::uint16_t>(0x10000);
  std::vector<std::uint64_t> starts_phrase = std::vector<std::uint64_t>(0x10000 / 64);
  std::vector<std::uint64_t> in_phrase = std::vector<std::uint64_t>(0x10000 / 64);
  BigramFilter bigram_filter;
  DecidingFilter deciding_filter;
  std::vector<Bigram> deciding_bigrams;
  std::vector<BigramSlot> bigrams;
  std::vector<Node> nodes = std::vector<Node>(1);
};

MappingIndex::~MappingIndex() { delete storage_; }

MappingIndex::MappingIndex(const detail::Tables& tables) : arrays_{} {
  auto storage = std::make_unique<Storage>();
  Storage& s = *storage;
  for (std::size_t unit = 0; unit < s.characters.size(); ++unit) {
    s.characters[unit] = static_cast<char16_t>(unit);
  }
  for (std::size_t i = 0; i < tables.character_count; ++i) {
    s.characters[tables.characters[i].simplified] = tables.characters[i].traditional;
  }
  for (std::size_t i = 0; i < tables.character_cost_count; ++i) {
    s.costs[tables.character_costs[i].unit] = tables.character_costs[i].cost;
  }

  std::vector<Entry> entries;
  entries.reserve(tables.phrase_count);
  std::size_t key_units = 1;
  detail::ForEachPhrase(tables, [&](const detail::Phrase& phrase) {
    bool deciding = false;
    for (std::size_t k = 0; k < phrase.key.size(); ++k) {
      SetBit(s.in_phrase, phrase.key[k]);
      deciding =
          deciding || (!phrase.target.empty() && phrase.target[k] != s.characters[phrase.key[k]]);
    }
    if (deciding) {
      s.deciding_filter.Add(phrase.key[0], phrase.key[1]);
      s.deciding_bigrams.push_back({phrase.key[0], phrase.key[1]});
    }
    const auto target = deciding
                            ? static_cast<std::uint32_t>(phrase.target.data() - tables.phrase_text)
                            : kNoTarget;
    entries.push_back({phrase.key, phrase.cost, target});
    key_units += phrase.key.size();
  });

  // A trie, breadth first so that the children of each node are allocated together.
  struct Pending {
    std::uint32_t node;
    std::size_t first, last, depth;
  };
  // No more nodes than units in all keys: room for them at once, so that the
  // arrays are never copied as they grow.
  std::vector<Node>& nodes = s.nodes;
  nodes.reserve(key_units);
  std::size_t longest_phrase = 0;
  std::deque<Pending> pending{{0, 0, entries.size(), 0}};
  while (!pending.empty()) {
    const Pending item = pending.front();
    pending.pop_front();
    std::size_t first = item.first;
    if (item.depth > 0 && entries[first].key.size() == item.depth) {
      // Keys are unique and a key sorts before every longer key it begins.
      nodes[item.node].ends.cost = entries[first].cost;
      nodes[item.node].ends.target = entries[first].target;
      longest_phrase = std::max(longest_phrase, item.depth);
      ++first;
    }
    nodes[item.node].ends.first_child = static_cast<std::uint32_t>(nodes.size());
    while (first < item.last) {
      const std::size_t last = EndOfGroup(entries, first, item.last, item.depth);
      nodes.push_back({{}, entries[first].key[item.depth]});
      ++nodes[item.node].ends.child_count;
      pending.push_back(
          {static_cast<std::uint32_t>(nodes.size() - 1), first, last, item.depth + 1});
      first = last;
    }
  }

  // The root's children are the first units, their children the bigrams.
  const Ends& root = nodes[0].ends;
  std::size_t bigram_count = 0;
  for (std::uint32_t n = root.first_child; n < root.first_child + root.child_count; ++n) {
    bigram_count += nodes[n].ends.child_count;
  }
  // At most half full, so that a probe rarely goes past its slot.
  const std::size_t slots = std::bit_ceil(std::max<std::size_t>(2 * bigram_count, 2));
  s.bigrams.resize(slots);
  arrays_.bigrams = s.bigrams.data();
  arrays_.bigram_slot_count = slots;
  arrays_.shift = 32u - static_cast<unsigned>(std::countr_zero(slots));
  for (std::uint32_t n = root.first_child; n < root.first_child + root.child_count; ++n) {
    SetBit(s.starts_phrase, nodes[n].label);
    const Ends& first = nodes[n].ends;
    for (std::uint32_t c = first.first_child; c < first.first_child + first.child_count; ++c) {
      const char16_t unit = nodes[n].label, next = nodes[c].label;
      s.bigram_filter.Add(unit, next);
      std::size_t slot = SlotOf(unit, next);
      while (s.bigrams[slot].key != 0) slot = (slot + 1) & (slots - 1);
      s.bigrams[slot] = {BigramKey(unit, next), nodes[c].ends};
    }
  }

  arrays_.phrase_text = tables.phrase_text;
  arrays_.characters = s.characters.data();
  arrays_.costs = s.costs.data();
  arrays_.starts_phrase = s.starts_phrase.data();
  arrays_.in_phrase = s.in_phrase.data();
  arrays_.bigram_filter = s.bigram_filter.view().bits();
  arrays_.deciding_filter = s.deciding_filter.view().bits();
  arrays_.deciding_bigrams = s.deciding_bigrams.data();
  arrays_.deciding_bigram_count = s.deciding_bigrams.size();
  arrays_.nodes = nodes.data();
  arrays_.node_count = nodes.size();
  arrays_.longest_phrase = longest_phrase;
  storage_ = storage.release();
}

const char16_t* MappingIndex::TargetOf(const char16_t* text, std::size_t length) const {
  const Ends* ends = FindBigram(text[0], text[1]);
  for (std::size_t depth = 2; depth < length; ++depth) ends = Child(*ends, text[depth]);
  return arrays_.phrase_text + ends->target;
}

}  // namespace nls::s2t
