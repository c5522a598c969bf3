#include "nls/s2t/traditional_mapping.h"

#include <algorithm>

#include "nls/s2t/mapping_index.h"

namespace nls::s2t {

void MapToTraditional(const char16_t* text, std::size_t size, char16_t* out) {
  const MappingIndex& index = MappingIndex::Get();
  std::size_t i = 0;
  while (i < size) {
    // Writing in place is safe: a match reads only units at or after i and
    // writes only the ones it has read.
    const PhraseMatch phrase = index.LongestPhrase(text + i, size - i);
    if (phrase.length != 0) {
      std::copy_n(phrase.target, phrase.length, out + i);
      i += phrase.length;
    } else {
      out[i] = index.Character(text[i]);
      ++i;
    }
  }
}

}  // namespace nls::s2t
