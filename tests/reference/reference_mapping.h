// SPDX-License-Identifier: GPL-3.0-or-later
// The plain reading of the mapping rule, over the same tables: the text is cut
// into the pieces of least total cost, phrases of the table and single units,
// found from right to left with the longest piece winning a tie; a phrase
// gives its target, a single unit its character form or itself. Units that no
// phrase holds cost nothing alone, so that one cut over the whole text is the
// cuts of its stretches between them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "nls/lcmap/s2t/tables.h"

namespace reference {

class ReferenceMapping {
 public:
  explicit ReferenceMapping(const nls::s2t::detail::Tables& tables);
  std::u16string Map(const std::u16string& text) const;

 private:
  struct Target {
    std::u16string text;
    std::uint64_t cost;
  };
  std::u16string Character(char16_t unit) const;

  std::map<char16_t, char16_t> characters_;
  std::map<char16_t, std::uint64_t> costs_;
  // Looked up by view, without a copy of each candidate.
  struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view key) const {
      return std::hash<std::u16string_view>{}(key);
    }
  };
  std::unordered_map<std::u16string, Target, ViewHash, std::equal_to<>> phrases_;
};

// Of the compiled-in tables, built once; the tables never change.
const ReferenceMapping& Mapping();

}  // namespace reference
