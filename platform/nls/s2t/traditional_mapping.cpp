#include "nls/s2t/traditional_mapping.h"

#include "nls/s2t/mapping_index.h"

namespace nls::s2t {
namespace {

// Calls emit(position, unit) for every unit of the mapped text, in order.
template <typename Emit>
void Map(const char16_t* text, std::size_t size, Emit emit) {
  const MappingIndex& index = MappingIndex::Get();
  std::size_t i = 0;
  while (i < size) {
    const char16_t unit = text[i];
    if (index.StartsPhrase(unit)) {
      if (i + 2 < size) index.Prefetch(text[i + 1], text[i + 2]);
      // Mapping in place is safe: a match reads only units at or after i and
      // they are emitted after it has read them.
      const PhraseMatch phrase = index.LongestPhrase(text + i, size - i);
      if (phrase.length != 0) {
        for (std::size_t k = 0; k < phrase.length; ++k) emit(i + k, phrase.target[k]);
        i += phrase.length;
        continue;
      }
    }
    emit(i, index.Character(unit));
    ++i;
  }
}

}  // namespace

void MapToTraditional(const char16_t* text, std::size_t size, char16_t* out) {
  Map(text, size, [out](std::size_t i, char16_t unit) { out[i] = unit; });
}

std::size_t FindTraditionalChanges(const char16_t* text, std::size_t size, std::uint32_t* at,
                                   char16_t* to) {
  std::size_t count = 0;
  Map(text, size, [&](std::size_t i, char16_t unit) {
    if (unit != text[i]) {
      at[count] = static_cast<std::uint32_t>(i);
      to[count] = unit;
      ++count;
    }
  });
  return count;
}

}  // namespace nls::s2t
