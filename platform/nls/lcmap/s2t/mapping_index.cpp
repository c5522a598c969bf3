#include "nls/lcmap/s2t/mapping_index.h"

#include <algorithm>
#include <bit>
#include <deque>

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

const MappingIndex& MappingIndex::Get() {
  static const MappingIndex index(detail::CompiledTables());
  return index;
}

MappingIndex::MappingIndex(const detail::Tables& tables)
    : phrase_text_(tables.phrase_text),
      characters_(0x10000),
      costs_(0x10000),
      starts_phrase_(0x10000 / 64),
      in_phrase_(0x10000 / 64),
      nodes_(1) {
  for (std::size_t unit = 0; unit < characters_.size(); ++unit) {
    characters_[unit] = static_cast<char16_t>(unit);
  }
  for (std::size_t i = 0; i < tables.character_count; ++i) {
    characters_[tables.characters[i].simplified] = tables.characters[i].traditional;
  }
  for (std::size_t i = 0; i < tables.character_cost_count; ++i) {
    costs_[tables.character_costs[i].unit] = tables.character_costs[i].cost;
  }

  std::vector<Entry> entries;
  entries.reserve(tables.phrase_count);
  std::size_t key_units = 1;
  detail::ForEachPhrase(tables, [&](const detail::Phrase& phrase) {
    bool deciding = false;
    for (std::size_t k = 0; k < phrase.key.size(); ++k) {
      SetBit(in_phrase_, phrase.key[k]);
      deciding =
          deciding || (!phrase.target.empty() && phrase.target[k] != characters_[phrase.key[k]]);
    }
    if (deciding) {
      deciding_filter_.Add(phrase.key[0], phrase.key[1]);
      deciding_bigrams_.push_back({phrase.key[0], phrase.key[1]});
    }
    const auto target =
        deciding ? static_cast<std::uint32_t>(phrase.target.data() - phrase_text_) : kNoTarget;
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
  nodes_.reserve(key_units);
  std::deque<Pending> pending{{0, 0, entries.size(), 0}};
  while (!pending.empty()) {
    const Pending item = pending.front();
    pending.pop_front();
    std::size_t first = item.first;
    if (item.depth > 0 && entries[first].key.size() == item.depth) {
      // Keys are unique and a key sorts before every longer key it begins.
      nodes_[item.node].ends.cost = entries[first].cost;
      nodes_[item.node].ends.target = entries[first].target;
      longest_phrase_ = std::max(longest_phrase_, item.depth);
      ++first;
    }
    nodes_[item.node].ends.first_child = static_cast<std::uint32_t>(nodes_.size());
    while (first < item.last) {
      const std::size_t last = EndOfGroup(entries, first, item.last, item.depth);
      nodes_.push_back({{}, entries[first].key[item.depth]});
      ++nodes_[item.node].ends.child_count;
      pending.push_back(
          {static_cast<std::uint32_t>(nodes_.size() - 1), first, last, item.depth + 1});
      first = last;
    }
  }

  // The root's children are the first units, their children the bigrams.
  const Ends& root = nodes_[0].ends;
  std::size_t bigram_count = 0;
  for (std::uint32_t n = root.first_child; n < root.first_child + root.child_count; ++n) {
    bigram_count += nodes_[n].ends.child_count;
  }
  // At most half full, so that a probe rarely goes past its slot.
  const std::size_t slots = std::bit_ceil(std::max<std::size_t>(2 * bigram_count, 2));
  bigrams_.resize(slots);
  shift_ = 32u - static_cast<unsigned>(std::countr_zero(slots));
  for (std::uint32_t n = root.first_child; n < root.first_child + root.child_count; ++n) {
    SetBit(starts_phrase_, nodes_[n].label);
    const Ends& first = nodes_[n].ends;
    for (std::uint32_t c = first.first_child; c < first.first_child + first.child_count; ++c) {
      AddBigram(nodes_[n].label, nodes_[c].label, nodes_[c].ends);
    }
  }
}

void MappingIndex::AddBigram(char16_t first, char16_t second, const Ends& ends) {
  bigram_filter_.Add(first, second);
  const std::uint32_t key = BigramKey(first, second);
  for (std::size_t slot = SlotOf(first, second);; slot = (slot + 1) & (bigrams_.size() - 1)) {
    if (bigrams_[slot].key == 0) {
      bigrams_[slot] = {key, ends};
      return;
    }
  }
}

const char16_t* MappingIndex::TargetOf(const char16_t* text, std::size_t length) const {
  const Ends* ends = FindBigram(text[0], text[1]);
  for (std::size_t depth = 2; depth < length; ++depth) ends = Child(*ends, text[depth]);
  return phrase_text_ + ends->target;
}

}  // namespace nls::s2t
