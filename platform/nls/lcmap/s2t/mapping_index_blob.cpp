// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/lcmap/s2t/mapping_index_blob.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace nls::s2t {
namespace {

// Turns the phrase index into one contiguous block and back. LayoutOf is the shared ground: from
// the counts in a header it works out where each section lies, so the writer and the reader agree
// without storing any offsets. MappingIndexBlob fills a header, sizes a zeroed string by that
// layout and copies the arrays in. ReadMappingIndexBlob checks the header and the size, then
// points the arrays straight into the caller's block, which must therefore outlive them.
constexpr char kMagic[8] = {'S', '2', 'T', 'I', 'N', 'D', 'X', '1'};
constexpr std::size_t kAlignment = 64;

struct Header {
  char magic[8];
  // The element sizes, so that a block of another layout is refused.
  std::uint64_t element_sizes;
  std::uint64_t deciding_bigram_count;
  std::uint64_t bigram_slot_count;
  std::uint64_t shift;
  std::uint64_t node_count;
  std::uint64_t longest_phrase;
  std::uint64_t size;  // of the whole block
};
// Eight magic bytes and seven 64-bit fields fill exactly one alignment unit, so the first section
// begins right behind the header at offset 64.
static_assert(sizeof(Header) == kAlignment);
static_assert(std::is_trivially_copyable_v<Bigram> && std::is_trivially_copyable_v<BigramSlot> &&
              std::is_trivially_copyable_v<TrieNode>);

// One byte per size, so each must stay below 256. With a 4-byte Bigram, 16-byte slots and nodes,
// and a node alignment of 4, this is 0x04101004.
constexpr std::uint64_t kElementSizes =
    sizeof(Bigram) | sizeof(BigramSlot) << 8 | sizeof(TrieNode) << 16 | alignof(TrieNode) << 24;

// The order in which the sections lie in the block. The byte sizes in LayoutOf are listed in this
// same order, so a new section has to be added at the same place in both.
enum Section {
  kCharacters,
  kCosts,
  kStartsPhrase,
  kInPhrase,
  kBigramFilter,
  kDecidingFilter,
  kDecidingBigrams,
  kBigrams,
  kNodes,
  kSections
};

// Where each section begins, and the size of the whole: in 64 bits, so that
// no count of a block that is not ours wraps around.
struct Layout {
  std::array<std::uint64_t, kSections> offsets;
  std::uint64_t size;
};

// Rounds up to the next multiple of 64: 65 gives 128, while 64 stays 64.
std::uint64_t Aligned(std::uint64_t offset) {
  return (offset + kAlignment - 1) / kAlignment * kAlignment;
}

// The counts are the header's, already known to be within bounds.
Layout LayoutOf(const Header& header) {
  const std::array<std::uint64_t, kSections> bytes = {
      0x10000 * sizeof(char16_t),
      0x10000 * sizeof(std::uint16_t),
      0x10000 / 64 * sizeof(std::uint64_t),
      0x10000 / 64 * sizeof(std::uint64_t),
      (std::size_t{1} << kBigramFilterBits) / 64 * sizeof(std::uint64_t),
      (std::size_t{1} << kDecidingFilterBits) / 64 * sizeof(std::uint64_t),
      header.deciding_bigram_count * sizeof(Bigram),
      header.bigram_slot_count * sizeof(BigramSlot),
      header.node_count * sizeof(TrieNode),
  };
  Layout layout{};
  std::uint64_t offset = sizeof(Header);
  for (std::size_t i = 0; i < kSections; ++i) {
    layout.offsets[i] = offset;
    // The last section is rounded up too, so the whole size is a multiple of 64. The characters
    // lie at 64 and take 131072 bytes, which puts the costs at 131136.
    offset = Aligned(offset + bytes[i]);
  }
  layout.size = offset;
  return layout;
}

template <typename T>
void Put(std::string& blob, std::size_t offset, const T* values, std::size_t count) {
  // Node arrays never come here: the overload for TrieNode below is not a template and wins for
  // them.
  static_assert(std::has_unique_object_representations_v<T>, "padding would be written");
  std::memcpy(blob.data() + offset, values, count * sizeof(T));
}

// A node has padding after its label: written field by field into the zeroed
// block, so that the same index always gives the same bytes.
void Put(std::string& blob, std::size_t offset, const TrieNode* nodes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    char* const at = blob.data() + offset + i * sizeof(TrieNode);
    std::memcpy(at + offsetof(TrieNode, ends), &nodes[i].ends, sizeof nodes[i].ends);
    std::memcpy(at + offsetof(TrieNode, label), &nodes[i].label, sizeof nodes[i].label);
  }
}

template <typename T>
const T* At(const unsigned char* blob, const Layout& layout, Section section) {
  return reinterpret_cast<const T*>(blob + static_cast<std::size_t>(layout.offsets[section]));
}

}  // namespace

std::string MappingIndexBlob(const MappingIndexArrays& a) {
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.element_sizes = kElementSizes;
  header.deciding_bigram_count = a.deciding_bigram_count;
  header.bigram_slot_count = a.bigram_slot_count;
  header.shift = a.shift;
  header.node_count = a.node_count;
  header.longest_phrase = a.longest_phrase;
  const Layout layout = LayoutOf(header);
  header.size = layout.size;

  // The zeros remain in the gaps between sections and in the nodes' padding, which nothing below
  // writes.
  std::string blob(static_cast<std::size_t>(layout.size), '\0');
  std::memcpy(blob.data(), &header, sizeof header);
  std::array<std::size_t, kSections> o;
  for (std::size_t i = 0; i < kSections; ++i) o[i] = static_cast<std::size_t>(layout.offsets[i]);
  Put(blob, o[kCharacters], a.characters, 0x10000);
  Put(blob, o[kCosts], a.costs, 0x10000);
  Put(blob, o[kStartsPhrase], a.starts_phrase, 0x10000 / 64);
  Put(blob, o[kInPhrase], a.in_phrase, 0x10000 / 64);
  Put(blob, o[kBigramFilter], a.bigram_filter, (std::size_t{1} << kBigramFilterBits) / 64);
  Put(blob, o[kDecidingFilter], a.deciding_filter, (std::size_t{1} << kDecidingFilterBits) / 64);
  Put(blob, o[kDecidingBigrams], a.deciding_bigrams, a.deciding_bigram_count);
  Put(blob, o[kBigrams], a.bigrams, a.bigram_slot_count);
  Put(blob, o[kNodes], a.nodes, a.node_count);
  return blob;
}

bool ReadMappingIndexBlob(const unsigned char* blob, std::size_t size, const char16_t* phrase_text,
                          MappingIndexArrays& arrays) {
  // The size comes first, since the header is copied out next. The alignment of the block,
  // together with offsets that are multiples of 64, is what lets its elements be read in place.
  if (size < sizeof(Header) || reinterpret_cast<std::uintptr_t>(blob) % kAlignment != 0) {
    return false;
  }
  Header header;
  std::memcpy(&header, blob, sizeof header);
  // Counts far beyond any index are refused before they are multiplied.
  constexpr std::uint64_t kMost = std::uint64_t{1} << 32;
  // FindBigram wraps around with slot count - 1 as its mask, hence a power of two; zero needs its
  // own test because 0 & (0 - 1) is 0 as well. There must be at least one node, as node 0 is the
  // root.
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
      header.element_sizes != kElementSizes || header.deciding_bigram_count > kMost ||
      header.bigram_slot_count > kMost || header.node_count > kMost || header.size != size ||
      header.bigram_slot_count == 0 ||
      (header.bigram_slot_count & (header.bigram_slot_count - 1)) != 0 || header.node_count == 0) {
    return false;
  }
  const Layout layout = LayoutOf(header);
  // The counts must account for every byte of the block. From here on each offset is at most
  // `size`, so narrowing it to std::size_t in At loses nothing, and `arrays` has been left
  // untouched by every refusal.
  if (layout.size != size) return false;
  // The targets in the nodes and slots are offsets into this text, so it must be the one the index
  // was built over.
  arrays.phrase_text = phrase_text;
  arrays.characters = At<char16_t>(blob, layout, kCharacters);
  arrays.costs = At<std::uint16_t>(blob, layout, kCosts);
  arrays.starts_phrase = At<std::uint64_t>(blob, layout, kStartsPhrase);
  arrays.in_phrase = At<std::uint64_t>(blob, layout, kInPhrase);
  arrays.bigram_filter = At<std::uint64_t>(blob, layout, kBigramFilter);
  arrays.deciding_filter = At<std::uint64_t>(blob, layout, kDecidingFilter);
  arrays.deciding_bigrams = At<Bigram>(blob, layout, kDecidingBigrams);
  arrays.deciding_bigram_count = static_cast<std::size_t>(header.deciding_bigram_count);
  arrays.bigrams = At<BigramSlot>(blob, layout, kBigrams);
  arrays.bigram_slot_count = static_cast<std::size_t>(header.bigram_slot_count);
  arrays.shift = static_cast<unsigned>(header.shift);
  arrays.nodes = At<TrieNode>(blob, layout, kNodes);
  arrays.node_count = static_cast<std::size_t>(header.node_count);
  arrays.longest_phrase = static_cast<std::size_t>(header.longest_phrase);
  return true;
}

}  // namespace nls::s2t
