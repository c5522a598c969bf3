// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 936 texts stitched from pieces of the compiled-in phrases, so
// that the mapping's cut has phrases to find and to choose between.
#pragma once

#include <cstddef>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nls/lcmap/s2t/tables.h"
#include "nls/nls.h"

namespace s2t_testing {

// A unit in code page 936, or an empty string where it has no pair of its own.
inline std::string GbkPairOf(char16_t unit) {
  char bytes[2] = {};
  if (nls::WideCharToMultiByte(936, 0, &unit, 1, bytes, 2, nullptr, nullptr) != 2) return {};
  return std::string(bytes, 2);
}

class PhraseTexts {
 public:
  PhraseTexts() {
    nls::s2t::detail::ForEachPhrase(
        nls::s2t::detail::CompiledTables(),
        [&](const nls::s2t::detail::Phrase& p) { keys_.push_back(p.key); });
  }

  // At least `length` bytes of pieces of phrases; after a piece, one in
  // `one_in` times (never for 0), one of `between`.
  std::string Make(std::mt19937& random, std::size_t length,
                   std::span<const char* const> between = {}, unsigned one_in = 0) const {
    std::uniform_int_distribution<std::size_t> pick(0, keys_.size() - 1);
    std::string text;
    while (text.size() < length) {
      const std::u16string_view key = keys_[pick(random)];
      const std::size_t from = random() % key.size();
      const std::size_t count = 1 + random() % (key.size() - from);
      for (std::size_t k = from; k < from + count; ++k) text += GbkPairOf(key[k]);
      if (one_in != 0 && random() % one_in == 0) text += between[random() % between.size()];
    }
    return text;
  }

 private:
  std::vector<std::u16string_view> keys_;
};

}  // namespace s2t_testing
