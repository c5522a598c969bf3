#include "reference_mapping.h"

#include <algorithm>

#include "nls/s2t/tables.h"

namespace reference {
namespace {

using nls::s2t::detail::kCharacterCount;
using nls::s2t::detail::kCharacters;
using nls::s2t::detail::kPhraseCount;
using nls::s2t::detail::kPhrases;
using nls::s2t::detail::kPhraseText;

}  // namespace

ReferenceMapping::ReferenceMapping() {
  for (std::size_t i = 0; i < kCharacterCount; ++i) {
    characters_[kCharacters[i].simplified] = kCharacters[i].traditional;
  }
  for (std::size_t i = 0; i < kPhraseCount; ++i) {
    const char16_t* key = kPhraseText + kPhrases[i].offset;
    const std::size_t length = kPhrases[i].length;
    phrases_[std::u16string(key, length)] = std::u16string(key + length, length);
  }
}

std::u16string ReferenceMapping::Map(const std::u16string& text) const {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = std::min<std::size_t>(16, text.size() - i);
    for (; length >= 2; --length) {
      auto phrase = phrases_.find(text.substr(i, length));
      if (phrase != phrases_.end()) {
        out += phrase->second;
        break;
      }
    }
    if (length >= 2) {
      i += length;
      continue;
    }
    auto character = characters_.find(text[i]);
    out.push_back(character != characters_.end() ? character->second : text[i]);
    ++i;
  }
  return out;
}

const ReferenceMapping& Mapping() {
  static const ReferenceMapping mapping;
  return mapping;
}

}  // namespace reference
